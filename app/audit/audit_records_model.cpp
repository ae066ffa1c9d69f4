/*
 * Serves a table of audit records from a sorted list of sequence numbers while holding the records
 * themselves only page by page. A cell whose page is missing goes through wantRow, which calls the
 * page reader once and leaves the cell empty; the answer comes back through setPage or pageFailed,
 * and setPage's dataChanged makes the view ask for the cells again. setSequences starts a new
 * listing, and answers that carry an older listing number are dropped.
 */
#include "app/audit/audit_records_model.h"

#include "app/audit/record_words.h"
#include "audit_view/record_fields.h"

#include <algorithm>

void AuditRecordsModel::setSequences(std::vector<qint64> sequences) {
    beginResetModel();
    sequences_ = std::move(sequences);
    pages_.clear();
    asked_.clear();
    // A page read for the list before this one still carries the old number, so setPage and
    // pageFailed ignore it instead of filling rows that now mean other records.
    ++listing_;
    endResetModel();
}

std::pair<qint64, qint64> AuditRecordsModel::pageBounds(const std::vector<qint64>& sequences,
                                                        int page) {
    const auto first = static_cast<std::size_t>(page) * pageRows;
    if (page < 0 || first >= sequences.size()) {
        return {0, 0};
    }
    // The last page may be short: with 450 places, page 2 starts at index 400 and ends at min(600,
    // 450) - 1 = 449.
    const std::size_t last = std::min(first + pageRows, sequences.size()) - 1;
    return {sequences[first], sequences[last]};
}

void AuditRecordsModel::setPage(int listing, int page, const std::vector<AuditRecord>& records) {
    // A first place of 0 is pageBounds' sign for a page beyond the list, so this relies on
    // sequence numbers never being 0.
    if (listing != listing_ || pageBounds(page).first == 0) {
        return;
    }
    asked_.erase(page);
    const int firstRow = page * pageRows;
    const int lastRow = std::min(firstRow + pageRows, rowCount()) - 1;
    Page held;
    held.rows.resize(static_cast<std::size_t>(lastRow - firstRow + 1));
    for (const AuditRecord& record : records) {
        // Records are placed by sequence number, not by their order in the vector. A listed record
        // that did not come back leaves its row empty rather than shifting the rows after it.
        const int row = rowOf(record.sequence);
        if (row >= firstRow && row <= lastRow) {
            held.rows[static_cast<std::size_t>(row - firstRow)] = record;
        }
    }
    // The new page gets the highest use number, so the eviction below cannot pick it.
    held.lastUse = ++uses_;
    pages_[page] = std::move(held);
    while (pages_.size() > pagesKept) {
        const auto oldest = std::min_element(pages_.begin(), pages_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        pages_.erase(oldest);
    }
    emit dataChanged(index(firstRow, 0), index(lastRow, ColumnCount - 1));
}

void AuditRecordsModel::pageFailed(int listing, int page) {
    if (listing == listing_) {
        asked_.erase(page);
    }
}

const AuditRecordsModel::Page* AuditRecordsModel::heldPage(int page) const {
    const auto held = pages_.find(page);
    if (held == pages_.end()) {
        return nullptr;
    }
    // Reading counts as use, so pages being looked at outlive those scrolled past. The counters
    // are mutable because the view reads through const methods.
    held->second.lastUse = ++uses_;
    return &held->second;
}

const AuditRecord* AuditRecordsModel::recordAt(int row) const {
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    const Page* page = heldPage(pageOf(row));
    if (page == nullptr) {
        return nullptr;
    }
    const std::optional<AuditRecord>& record =
        page->rows[static_cast<std::size_t>(row - pageOf(row) * pageRows)];
    return record ? &*record : nullptr;
}

void AuditRecordsModel::wantRow(int row) const {
    const int page = pageOf(row);
    // The insert comes last in the condition: it marks the page as asked for, and its result is
    // false when the mark was already there, so repeated paints start one read only.
    if (row >= 0 && row < rowCount() && pages_.find(page) == pages_.end() && readPage_ &&
        asked_.insert(page).second) {
        readPage_(page);
    }
}

int AuditRecordsModel::rowOf(const std::vector<qint64>& sequences, qint64 sequence) {
    // The binary search needs the places in ascending order, as setSequences is to be given them.
    const auto found = std::lower_bound(sequences.begin(), sequences.end(), sequence);
    return found != sequences.end() && *found == sequence
               ? static_cast<int>(found - sequences.begin())
               : -1;
}

std::size_t AuditRecordsModel::heldRecords() const {
    std::size_t held = 0;
    for (const auto& [number, page] : pages_) {
        held += static_cast<std::size_t>(
            std::count_if(page.rows.begin(), page.rows.end(), [](auto& row) { return bool(row); }));
    }
    return held;
}

int AuditRecordsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sequences_.size());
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
    // Only a missing page is asked for. A row left empty in a held page stays blank without
    // starting another read.
    if (pages_.find(pageOf(index.row())) == pages_.end()) {
        wantRow(index.row());
        return {};
    }
    const AuditRecord* record = recordAt(index.row());
    return record != nullptr ? QVariant(cellText(*record, static_cast<Column>(index.column())))
                             : QVariant();
}

QVariant AuditRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section >= 0 && section < rowCount()
                   ? QVariant(sequences_[static_cast<std::size_t>(section)])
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
