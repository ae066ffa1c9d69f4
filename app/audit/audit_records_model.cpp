#include "app/audit/audit_records_model.h"

#include "app/audit/record_words.h"
#include "audit_view/record_fields.h"

void AuditRecordsModel::setRecords(std::vector<AuditRecord> records) {
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
}

int AuditRecordsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int AuditRecordsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString AuditRecordsModel::cellText(const AuditRecord& record, Column column) {
    switch (column) {
    case Time:
        return localTimeText(record.utcTime, record.utcOffset);
    case Operator:
        return record.by.account;
    case DeviceId:
        return AuditRecordWords::logger(record.entry);
    case Action:
        return AuditRecordWords::action(record.entry.action);
    case Ending:
    case ColumnCount:
        break;
    }
    return AuditRecordWords::ending(record);
}

QVariant AuditRecordsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    return cellText(records_[static_cast<std::size_t>(index.row())],
                    static_cast<Column>(index.column()));
}

QVariant AuditRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section < rowCount() ? QVariant(records_[static_cast<std::size_t>(section)].sequence)
                                    : QVariant();
    }
    switch (section) {
    case Time:
        return tr("Time");
    case Operator:
        return tr("Operator");
    case DeviceId:
        return tr("Device ID");
    case Action:
        return tr("Action");
    case Ending:
        return tr("Ending");
    default:
        return {};
    }
}
