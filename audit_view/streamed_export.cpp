/*
 * Writes an export through a QSaveFile, so the target changes only once all parts are written and
 * the commit succeeds. exportAuditCsv hands writeExportInParts the header first, then gathers
 * records into parts, each turned into rows and written before the next is gathered. A failure of
 * the read or of a write ends as the returned status, and the count is given only on success.
 */
#include "audit_view/streamed_export.h"

#include "audit/store_reading.h"
#include "audit_view/audit_csv.h"
#include "files/save_target.h"
#include "files/write_all_bytes.h"

#include <QSaveFile>
#include <vector>

namespace {

constexpr std::size_t recordsAPart = 500;

// The rows of `records` as auditCsv writes them, after its header: the header is one line of
// plain names, so the rows begin after its first line end.
QByteArray csvRows(const std::vector<AuditRecord>& records) {
    const QByteArray whole = auditCsv(records, false);
    return whole.mid(whole.indexOf("\r\n") + 2);
}

} // namespace

Status writeExportInParts(const QString& path,
                          const std::function<Status(const ExportPartWriter& write)>& parts) {
    const Outcome<QString> target = saveTarget(path);
    if (!target) {
        return target.failure();
    }
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly)) {
        return writeFailure(path, file.errorString());
    }
    const Status written =
        parts([&](const QByteArray& part) { return writeAllBytes(file, part, path); });
    if (!written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit()) {
        return writeFailure(path, file.errorString());
    }
    return Status::success();
}

Outcome<std::size_t> exportAuditCsv(AuditStore& store, const AuditFilter& filter,
                                    const QString& path, bool byteOrderMark) {
    std::size_t count = 0;
    const Status written = writeExportInParts(path, [&](const ExportPartWriter& write) {
        // The header (and the byte-order mark) first, as auditCsv writes them before any row.
        if (Status begun = write(auditCsv({}, byteOrderMark)); !begun) {
            return begun;
        }
        std::vector<AuditRecord> part;
        Status partWritten = Status::success();
        const auto writePart = [&] {
            // After a failed write the later parts are dropped while the read runs on to its end;
            // clearing the part either way keeps at most one in memory.
            if (partWritten && !part.empty()) {
                partWritten = write(csvRows(part));
                count += part.size();
            }
            part.clear();
        };
        const AuditStatus read = eachReadRecord(store, filter, [&](AuditRecord record) {
            part.push_back(std::move(record));
            if (part.size() == recordsAPart) {
                writePart();
            }
        });
        // A failed read is reported ahead of partWritten and prevents the commit, so a partly read
        // trail does not replace the file.
        if (!read) {
            return Status(Failure{read.failure().message()});
        }
        // Writes the remainder: 1200 records go out as 500, 500 and here 200; after exactly 1000
        // the part is empty and nothing is written.
        writePart();
        return partWritten;
    });
    if (!written) {
        return written.failure();
    }
    return count;
}
