#pragma once

#include "audit/audit_record.h"

#include <QAbstractTableModel>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// The records the dialog lists, oldest first as `audit list` prints them, one row each: the
// time in the computer's local time then, with its offset; the operator's account; the device
// ID (or the node, where the ID was never read); the action; the ending.
//
// The model knows every listed record by its place in the store (its sequence number, which the
// rows' headers show), but holds the records themselves only page by page: those of the pages
// in view and a few more, read as the view asks for their rows. A row whose page is not held
// yet shows nothing until the page comes.
class AuditRecordsModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Time, Operator, DeviceId, Action, Ending, ColumnCount };

    // The rows a page holds, and the pages held at most: a few screens of the table.
    static constexpr int pageRows = 200;
    static constexpr std::size_t pagesKept = 6;

    using QAbstractTableModel::QAbstractTableModel;

    // Lists the records with these places, oldest first, and forgets every page held. Each
    // listing has a number of its own, which the pages read for it carry.
    void setSequences(std::vector<qint64> sequences);
    const std::vector<qint64>& sequences() const { return sequences_; }
    int listing() const { return listing_; }

    // Asked with a page's number when a row of a page not held is wanted; the page's records
    // are to be read and given to setPage.
    void onPageWanted(std::function<void(int page)> read) { readPage_ = std::move(read); }
    // The page of a row, and the places of a page's first and last records.
    static int pageOf(int row) { return row < 0 ? -1 : row / pageRows; }
    std::pair<qint64, qint64> pageBounds(int page) const { return pageBounds(sequences_, page); }
    // The same over a list of places, oldest first: {0, 0} for a page beyond them.
    static std::pair<qint64, qint64> pageBounds(const std::vector<qint64>& sequences, int page);
    // The records of `page` as read for `listing`: taken when that is still the listing shown,
    // each in the row of its place; the least lately used page goes when too many are held.
    void setPage(int listing, int page, const std::vector<AuditRecord>& records);
    // A page could not be read: it is asked for again when its rows are next wanted.
    void pageFailed(int listing, int page);
    // Forgets which pages were asked for and have not come: each is asked for again when its
    // rows are next wanted.
    void forgetAsked() { asked_.clear(); }

    // The record of a row, or nothing when its page is not held.
    const AuditRecord* recordAt(int row) const;
    // Asks for the page of a row, unless it is held or asked for already.
    void wantRow(int row) const;
    // The row of the record at this place, or -1 when it is not listed.
    int rowOf(qint64 sequence) const { return rowOf(sequences_, sequence); }
    static int rowOf(const std::vector<qint64>& sequences, qint64 sequence);
    // How many records are held now, over every page.
    std::size_t heldRecords() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text of one cell.
    static QString cellText(const AuditRecord& record, Column column);

  private:
    struct Page {
        std::vector<std::optional<AuditRecord>> rows;
        mutable quint64 lastUse = 0;
    };
    const Page* heldPage(int page) const;

    std::vector<qint64> sequences_;
    std::map<int, Page> pages_;
    mutable std::set<int> asked_; // pages asked for and not come yet
    mutable quint64 uses_ = 0;
    int listing_ = 0;
    std::function<void(int)> readPage_;
};
