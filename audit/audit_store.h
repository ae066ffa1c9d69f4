#pragma once

#include "audit/audit_failure.h"
#include "audit/audit_record.h"
#include "audit/sql_connection.h"
#include "audit/stored_rows.h"

#include <functional>
#include <memory>
#include <vector>

class StationKey;

// Which records to read; an empty field does not filter. Times are ISO 8601 UTC texts and
// compare as texts, as the records store them.
struct AuditFilter {
    QString deviceId;
    QString since;
    QString until;
    QString operatorAccount;
    qint64 sequence = 0;
    // The records from `firstSequence` to `lastSequence`, both included; 0 leaves a side open.
    qint64 firstSequence = 0;
    qint64 lastSequence = 0;
    // The records that sent this setting (a key of `read --json`) with a value other than the
    // one read before, as the store compares JSON values. A first narrowing in the store: it
    // may keep a record that changesSetting (audit_view/setting_filter.h) then passes over (the
    // password's markers, a number written as 8.0 over 8), never drops one it picks. A key that
    // is not a plain name (letters, digits, "_") picks none.
    QString sentChanged{};
};

// The tables of one store (SQLite or PostgreSQL), at the schema of this tool.
class AuditStore {
  public:
    static AuditOutcome<std::unique_ptr<AuditStore>> open(const StoreLocation& location,
                                                          std::chrono::milliseconds wait);

    const StoreLocation& location() const { return connection_->location(); }

    // A record begun, as appending gave it: its place, and the hash of its begun part.
    struct Appended {
        qint64 sequence = 0;
        QByteArray begunHash;
    };

    // Appends the begun part of `record` to the chain of its station and `key` (made when it is
    // the station's first record under that key), committed before it returns: the chain's
    // place and previous hash are set in `record` under the chain's lock, then it is signed.
    AuditOutcome<Appended> append(AuditRecord& record, const StationKey& key);
    // Adds the closing to a record that has none. A record that holds these very bytes already
    // counts as closed by them: a try whose reply the lost connection took may have been
    // committed.
    AuditStatus close(qint64 sequence, AuditEnding ending, const QByteArray& closingBytes,
                      const QByteArray& signature);

    AuditOutcome<std::vector<StoredChain>> chains();
    AuditOutcome<std::vector<StoredRecord>> records(const AuditFilter& filter = {});
    // Hands every record to `take` as it is read, oldest first.
    AuditStatus eachRecord(const std::function<void(StoredRecord)>& take);
    // Hands the records `filter` picks to `take` as they are read, oldest first, holding none.
    AuditStatus eachRecord(const AuditFilter& filter,
                           const std::function<void(StoredRecord)>& take);
    // The places of the records `filter` picks, oldest first: what a list shows before it reads
    // the records themselves.
    AuditOutcome<std::vector<qint64>> sequences(const AuditFilter& filter = {});
    // The records of one chain that have no closing yet.
    AuditOutcome<std::vector<StoredRecord>> unclosed(const QString& station,
                                                     const QString& fingerprint);

    SqlConnection& connection() { return *connection_; }

  private:
    explicit AuditStore(std::unique_ptr<SqlConnection> connection)
        : connection_(std::move(connection)) {}
    AuditOutcome<StoredChain> lockedChain(const StationKey& key, const QString& station);
    AuditOutcome<Appended> appendLocked(AuditRecord& record, const StationKey& key);
    AuditStatus eachRecordWhere(const QString& condition, const QVariantList& values,
                                const std::function<void(StoredRecord)>& take);
    AuditOutcome<std::vector<StoredRecord>> recordsWhere(const QString& condition,
                                                         const QVariantList& values);

    std::unique_ptr<SqlConnection> connection_;
};
