/*
 * Keeps signed audit records in two SQL tables, one row per chain and one per record. An append
 * locks its chain's row, takes the next index and the head hash from it, inserts the signed record
 * and moves the head, all in one transaction, so record and head change together or not at all. A
 * closing is added later by a single guarded update. Reads turn a filter into a WHERE clause with
 * bound values, and whole records come through one shared query that hands rows over in order of
 * sequence. Failures come back as values from the connection and are passed up unchanged.
 */
#include "audit/audit_store.h"

#include "audit/schema_upgrade.h"
#include "audit/station_key.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Doubles as the head hash of a chain that has no records, so the first append copies it into the
// record as it would any other head hash.
const QByteArray firstPreviousHash(32, '\0');

// The order is a contract with recordOf, which reads these columns by position: a column added or
// moved here has to move there too.
const QString recordColumns =
    QStringLiteral("sequence, chain_id, chain_index, utc_time, operator, device_id, action, begun, "
                   "begun_signature, ending, closing, closing_signature");

// A record not yet ended has NULL in its three closing columns, which arrive here as an empty text
// and empty byte arrays.
StoredRecord recordOf(const QSqlQuery& query) {
    StoredRecord row;
    row.sequence = query.value(0).toLongLong();
    row.chainId = query.value(1).toLongLong();
    row.chainIndex = query.value(2).toLongLong();
    row.utcTime = query.value(3).toString();
    row.operatorAccount = query.value(4).toString();
    row.deviceId = query.value(5).toString();
    row.action = query.value(6).toString();
    row.begun = query.value(7).toByteArray();
    row.begunSignature = query.value(8).toByteArray();
    row.ending = query.value(9).toString();
    row.closing = query.value(10).toByteArray();
    row.closingSignature = query.value(11).toByteArray();
    return row;
}

// A text for a NOT NULL column: Qt binds a null QString (a device ID never read) as NULL.
QVariant notNull(const QString& text) {
    // QString(QLatin1String("")) is empty but not null, so it is bound as an empty text and the
    // NOT NULL constraint holds.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

// The WHERE clause of what a filter picks (empty when it picks every record), its values bound.
struct FilterCondition {
    // Begins with a space when it is not empty, so it can be put straight after a table name.
    QString text;
    QVariantList values;
};

// A setting's key as `read --json` names it: nothing else is put in a JSON path.
bool isPlainKey(const QString& key) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(key).hasMatch();
}

// Each filter field that is set adds one condition, all joined by AND. The placeholders are
// positional, so values must be appended in the same order as their conditions. A device ID with
// firstSequence 10 gives " WHERE device_id = ? AND sequence >= ?" with the ID first and 10 second.
FilterCondition conditionOf(const AuditFilter& filter, const SqlDialect& dialect) {
    QStringList conditions;
    FilterCondition where;
    const auto add = [&](const QString& condition, const QVariant& value) {
        conditions.append(condition);
        where.values.append(value);
    };
    if (!filter.deviceId.isEmpty()) {
        add(QStringLiteral("device_id = ?"), filter.deviceId);
    }
    if (!filter.since.isEmpty()) {
        add(QStringLiteral("utc_time >= ?"), filter.since);
    }
    if (!filter.until.isEmpty()) {
        add(QStringLiteral("utc_time <= ?"), filter.until);
    }
    if (!filter.operatorAccount.isEmpty()) {
        add(QStringLiteral("operator = ?"), filter.operatorAccount);
    }
    if (filter.sequence > 0) {
        add(QStringLiteral("sequence = ?"), filter.sequence);
    }
    if (filter.firstSequence > 0) {
        add(QStringLiteral("sequence >= ?"), filter.firstSequence);
    }
    if (filter.lastSequence > 0) {
        add(QStringLiteral("sequence <= ?"), filter.lastSequence);
    }
    // The dialect's condition names the key in several places, sentChangedKeys of them, and every
    // placeholder needs its own copy of the value.
    if (!filter.sentChanged.isEmpty() && isPlainKey(filter.sentChanged)) {
        conditions.append(dialect.sentChanged);
        for (int key = 0; key < dialect.sentChangedKeys; ++key) {
            where.values.append(filter.sentChanged);
        }
    } else if (!filter.sentChanged.isEmpty()) {
        // A key that is not plain must pick nothing. Leaving the condition out instead would widen
        // the result to all that the other fields pick.
        conditions.append(QStringLiteral("1 = 0"));
    }
    if (!conditions.isEmpty()) {
        where.text = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    return where;
}

// Reads by position, so the SELECT lists in lockedChain and chains must both keep this column
// order.
StoredChain chainOf(const QSqlQuery& query) {
    return StoredChain{query.value(0).toLongLong(),  query.value(1).toString(),
                       query.value(2).toByteArray(), query.value(3).toString(),
                       query.value(4).toLongLong(),  query.value(5).toByteArray(),
                       query.value(6).toByteArray()};
}

} // namespace

AuditOutcome<std::unique_ptr<AuditStore>> AuditStore::open(const StoreLocation& location,
                                                           std::chrono::milliseconds wait) {
    auto connection = SqlConnection::open(location, wait);
    if (!connection) {
        return connection.failure();
    }
    // The schema is brought up to date before a store object exists, so the other methods can rely
    // on its tables and columns.
    if (auto upgraded = upgradeSchema(**connection); !upgraded) {
        return upgraded.failure();
    }
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<AuditStore>(new AuditStore(std::move(*connection)));
}

// Wraps appendLocked in a write transaction. Both the chain's row, when it is new, and the record
// are undone if any step inside fails. The record's chain fields may already be filled in by then,
// so the returned outcome, not the record, tells whether the append succeeded.
AuditOutcome<AuditStore::Appended> AuditStore::append(AuditRecord& record, const StationKey& key) {
    if (auto begun = connection_->beginWrite(); !begun) {
        return begun.failure();
    }
    auto appended = appendLocked(record, key);
    if (!appended) {
        connection_->rollback();
        return appended;
    }
    if (auto committed = connection_->commit(); !committed) {
        return committed.failure();
    }
    return appended;
}

// The chain of this station and key, made with an empty head when it is new, its row locked.
AuditOutcome<StoredChain> AuditStore::lockedChain(const StationKey& key, const QString& station) {
    const QString fingerprint = key.fingerprint();
    // A new chain starts with a signed head at index 0, so its head carries a signature even
    // before the first record.
    const QByteArray emptyHead = chainHeadBytes(station, fingerprint, 0, firstPreviousHash);
    // Inserting first and selecting afterwards serves a new and an existing chain alike. When two
    // processes make the same chain at once, the conflict clause turns the second insert into
    // nothing instead of an error.
    auto made = connection_->run(
        QStringLiteral("INSERT INTO audit_chain (station, public_key, fingerprint, head_index, "
                       "head_hash, head_signature) VALUES (?, ?, ?, 0, ?, ?) "
                       "ON CONFLICT (station, fingerprint) DO NOTHING"),
        {station, key.publicKey(), fingerprint, firstPreviousHash, key.sign(emptyHead)});
    if (!made) {
        return made.failure();
    }
    // lockedRow is the dialect's own suffix for holding the selected row until the transaction
    // ends. Without a lock two appends could read the same head and both take the same next index.
    auto query = connection_->run(
        QStringLiteral("SELECT chain_id, station, public_key, fingerprint, head_index, head_hash, "
                       "head_signature FROM audit_chain WHERE station = ? AND fingerprint = ?") +
            connection_->dialect().lockedRow,
        {station, fingerprint});
    if (!query) {
        return query.failure();
    }
    if (!query->next()) {
        return AuditFailure{
            AuditFailure::Kind::Failed, location().displayName(),
            QCoreApplication::translate("AuditTrail", "the chain of %1 is missing").arg(station)};
    }
    return chainOf(*query);
}

AuditOutcome<AuditStore::Appended> AuditStore::appendLocked(AuditRecord& record,
                                                            const StationKey& key) {
    auto chain = lockedChain(key, record.station);
    if (!chain) {
        return chain.failure();
    }
    // These three fields are part of the begun bytes, so they must be set before begunBytes is
    // called. With a head at index 4 the record becomes index 5 and carries the hash of record 4;
    // with a new chain it becomes index 1 and carries the 32 zero bytes.
    record.keyFingerprint = key.fingerprint();
    record.chainIndex = chain->headIndex + 1;
    record.previousHash = chain->headHash;
    // The same byte array is hashed, signed and stored, so the hash can later be taken again from
    // the stored column, as AuditTrail::endAbandoned does.
    const QByteArray begun = record.begunBytes();
    const QByteArray hash = StationKey::sha256(begun);
    // The columns beside begun repeat values from the record so that filters can use them in SQL.
    // The database assigns the sequence, and RETURNING hands it back.
    auto inserted = connection_->run(
        QStringLiteral("INSERT INTO audit_record (chain_id, chain_index, utc_time, operator, "
                       "device_id, action, begun, begun_signature) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING sequence"),
        {chain->chainId, record.chainIndex, record.utcTime, record.by.account,
         notNull(record.entry.loggerName()), record.entry.action, begun, key.sign(begun)});
    if (!inserted) {
        return inserted.failure();
    }
    if (!inserted->next()) {
        return AuditFailure{AuditFailure::Kind::Failed, location().displayName(),
                            QCoreApplication::translate("AuditTrail", "no place was given")};
    }
    const qint64 sequence = inserted->value(0).toLongLong();
    // Releases the INSERT statement once its row has been read, since a statement left active on
    // the connection can hinder the ones that follow and the commit.
    inserted->finish();
    const QByteArray head =
        chainHeadBytes(record.station, record.keyFingerprint, record.chainIndex, hash);
    // The new head names the record just inserted, and the next append builds on it.
    auto moved = connection_->run(
        QStringLiteral("UPDATE audit_chain SET head_index = ?, head_hash = ?, head_signature = ? "
                       "WHERE chain_id = ?"),
        {record.chainIndex, hash, key.sign(head), chain->chainId});
    if (!moved) {
        return moved.failure();
    }
    record.sequence = sequence;
    return Appended{sequence, hash};
}

AuditStatus AuditStore::close(qint64 sequence, AuditEnding ending, const QByteArray& closingBytes,
                              const QByteArray& signature) {
    // The condition on closing lets an ending be written once only: a record that already has one
    // is not matched and stays as it is.
    auto updated = connection_->run(
        QStringLiteral("UPDATE audit_record SET ending = ?, closing = ?, closing_signature = ? "
                       "WHERE sequence = ? AND closing IS NULL"),
        {auditEndingWord(ending), closingBytes, signature, sequence});
    if (!updated) {
        return updated.failure();
    }
    // No row changed means either that there is no such record or that it already has a closing;
    // the stored bytes tell whether that closing is this one.
    if (updated->numRowsAffected() != 1) {
        auto stored = connection_->run(
            QStringLiteral("SELECT closing FROM audit_record WHERE sequence = ?"), {sequence});
        if (stored && stored->next() && stored->value(0).toByteArray() == closingBytes) {
            return AuditDone{};
        }
        // The kind is Failed and not ConnectionLost, so AuditTrail::end gives up here instead of
        // trying again.
        return AuditFailure{
            AuditFailure::Kind::Failed, location().displayName(),
            QCoreApplication::translate("AuditTrail", "record %1 is missing or already ended")
                .arg(sequence)};
    }
    return AuditDone{};
}

AuditOutcome<std::vector<StoredChain>> AuditStore::chains() {
    auto query = connection_->run(
        QStringLiteral("SELECT chain_id, station, public_key, fingerprint, head_index, head_hash, "
                       "head_signature FROM audit_chain ORDER BY chain_id"));
    if (!query) {
        return query.failure();
    }
    std::vector<StoredChain> found;
    while (query->next()) {
        found.push_back(chainOf(*query));
    }
    return found;
}

// The condition is pasted into the SQL as it stands, so it must come from this code with outside
// values only in the bound list. The callback runs while the query is still open, and each row is
// handed over before the next is fetched.
AuditStatus AuditStore::eachRecordWhere(const QString& condition, const QVariantList& values,
                                        const std::function<void(StoredRecord)>& take) {
    auto query = connection_->run(QStringLiteral("SELECT ") + recordColumns +
                                      QStringLiteral(" FROM audit_record") + condition +
                                      QStringLiteral(" ORDER BY sequence"),
                                  values);
    if (!query) {
        return query.failure();
    }
    while (query->next()) {
        take(recordOf(*query));
    }
    return AuditDone{};
}

AuditOutcome<std::vector<StoredRecord>> AuditStore::recordsWhere(const QString& condition,
                                                                 const QVariantList& values) {
    std::vector<StoredRecord> found;
    auto read = eachRecordWhere(condition, values,
                                [&](StoredRecord record) { found.push_back(std::move(record)); });
    if (!read) {
        return read.failure();
    }
    return found;
}

AuditStatus AuditStore::eachRecord(const std::function<void(StoredRecord)>& take) {
    return eachRecordWhere(QString(), {}, take);
}

AuditStatus AuditStore::eachRecord(const AuditFilter& filter,
                                   const std::function<void(StoredRecord)>& take) {
    const FilterCondition where = conditionOf(filter, connection_->dialect());
    return eachRecordWhere(where.text, where.values, take);
}

AuditOutcome<std::vector<StoredRecord>> AuditStore::records(const AuditFilter& filter) {
    const FilterCondition where = conditionOf(filter, connection_->dialect());
    return recordsWhere(where.text, where.values);
}

AuditOutcome<std::vector<qint64>> AuditStore::sequences(const AuditFilter& filter) {
    const FilterCondition where = conditionOf(filter, connection_->dialect());
    // Where only the listed columns are filtered on, their index holds all the query reads.
    const bool byListedColumns = filter.sequence == 0 && filter.firstSequence == 0 &&
                                 filter.lastSequence == 0 && filter.operatorAccount.isEmpty() &&
                                 filter.sentChanged.isEmpty();
    // The index hint stands between the table name and the WHERE clause. It is added only when at
    // most the device and the two time limits are filtered on; the other fields need columns or
    // JSON that the index may lack.
    auto query = connection_->run(
        QStringLiteral("SELECT sequence FROM audit_record") +
            (byListedColumns ? connection_->dialect().listedColumnsIndex : QString()) + where.text +
            QStringLiteral(" ORDER BY sequence"),
        where.values);
    if (!query) {
        return query.failure();
    }
    std::vector<qint64> found;
    while (query->next()) {
        found.push_back(query->value(0).toLongLong());
    }
    return found;
}

AuditOutcome<std::vector<StoredRecord>> AuditStore::unclosed(const QString& station,
                                                             const QString& fingerprint) {
    // Station and fingerprint together pick at most one chain, as the conflict rule in lockedChain
    // relies on them being unique.
    return recordsWhere(
        QStringLiteral(" WHERE closing IS NULL AND chain_id IN (SELECT chain_id FROM audit_chain "
                       "WHERE station = ? AND fingerprint = ?)"),
        {station, fingerprint});
}
