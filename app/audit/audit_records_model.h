#pragma once

#include "audit/audit_record.h"

#include <QAbstractTableModel>
#include <vector>

// The records the dialog lists, oldest first as `audit list` prints them, one row each: the
// time in the computer's local time then, with its offset; the operator's account; the device
// ID (or the node, where the ID was never read); the action; the ending.
class AuditRecordsModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Time, Operator, DeviceId, Action, Ending, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(std::vector<AuditRecord> records);
    const std::vector<AuditRecord>& records() const { return records_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text of one cell.
    static QString cellText(const AuditRecord& record, Column column);

  private:
    std::vector<AuditRecord> records_;
};
