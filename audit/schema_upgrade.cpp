/*
 * Brings a store's tables up to the newest step of a list. upgradeSchema compares versions first
 * without a lock, and only when they differ opens a write transaction and hands over to
 * upgradeLocked. That function reads the version again, since another process may have upgraded
 * the store in between, then applies the missing steps in list order. The last step counts as the
 * newest, so the list must rise by version.
 */
#include "audit/schema_upgrade.h"

#include "audit/sql_connection.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Stops at the first failure and leaves the undoing to the transaction around it.
AuditStatus runAll(SqlConnection& connection, const QStringList& statements) {
    for (const QString& statement : statements) {
        auto done = connection.run(statement);
        if (!done) {
            return done.failure();
        }
    }
    return AuditDone{};
}

// Version 1: the chains with their keys and heads, and the records.
AuditStatus createVersion1(SqlConnection& connection) {
    const SqlDialect& dialect = connection.dialect();
    // audit_chain comes first because audit_record refers to it. The three closing columns may be
    // null, so a record can be stored when its action begins and be completed later; the last
    // index covers just the records still open.
    return runAll(
        connection,
        {QStringLiteral("CREATE TABLE audit_chain (chain_id %1, station TEXT NOT NULL, "
                        "public_key %2 NOT NULL, fingerprint TEXT NOT NULL, "
                        "head_index BIGINT NOT NULL, head_hash %2 NOT NULL, "
                        "head_signature %2 NOT NULL, UNIQUE (station, fingerprint))")
             .arg(dialect.serialKey, dialect.bytes),
         QStringLiteral("CREATE TABLE audit_record (sequence %1, "
                        "chain_id BIGINT NOT NULL REFERENCES audit_chain (chain_id), "
                        "chain_index BIGINT NOT NULL, utc_time TEXT NOT NULL, "
                        "operator TEXT NOT NULL, device_id TEXT NOT NULL, action TEXT NOT NULL, "
                        "begun %2 NOT NULL, begun_signature %2 NOT NULL, ending TEXT, "
                        "closing %2, closing_signature %2)")
             .arg(dialect.serialKey, dialect.bytes),
         QStringLiteral("CREATE INDEX audit_record_chain ON audit_record (chain_id, chain_index)"),
         QStringLiteral("CREATE INDEX audit_record_device ON audit_record (device_id, utc_time)"),
         QStringLiteral("CREATE INDEX audit_record_open ON audit_record (chain_id) "
                        "WHERE closing IS NULL")});
}

AuditOutcome<int> storedVersion(SqlConnection& connection) {
    auto query = connection.run(QStringLiteral("SELECT version FROM audit_schema"));
    if (!query) {
        return query.failure();
    }
    return query->next() ? query->value(0).toInt() : 0;
}

AuditStatus upgradeLocked(SqlConnection& connection, const std::vector<SchemaStep>& steps) {
    // The table must exist before the version is read: a failed SELECT would make
    // SqlConnection::run end the transaction, and the lock would go with it.
    if (auto made = runAll(connection, {QStringLiteral("CREATE TABLE IF NOT EXISTS audit_schema "
                                                       "(version INTEGER NOT NULL)")});
        !made) {
        return made;
    }
    auto version = storedVersion(connection);
    if (!version) {
        return version.failure();
    }
    const int latest = steps.empty() ? 0 : steps.back().version;
    if (*version > latest) {
        return AuditFailure{AuditFailure::Kind::NewerSchema, connection.location().displayName(),
                            QCoreApplication::translate(
                                "AuditTrail", "its schema is version %1; this tool knows up to %2")
                                .arg(*version)
                                .arg(latest)};
    }
    // A new table has no row, and the UPDATE below would then change nothing and leave the version
    // unrecorded.
    if (*version == 0) {
        auto inserted =
            connection.run(QStringLiteral("INSERT INTO audit_schema (version) VALUES (0)"));
        if (!inserted) {
            return inserted.failure();
        }
    }
    for (const SchemaStep& step : steps) {
        // A store at version 1 given steps 1, 2 and 3 skips the first and runs the other two.
        if (step.version <= *version) {
            continue;
        }
        if (auto applied = step.apply(connection); !applied) {
            return applied;
        }
        auto noted =
            connection.run(QStringLiteral("UPDATE audit_schema SET version = ?"), {step.version});
        if (!noted) {
            return noted.failure();
        }
    }
    return AuditDone{};
}

} // namespace

const std::vector<SchemaStep>& schemaSteps() {
    static const std::vector<SchemaStep> steps = {
        SchemaStep{1, createVersion1},
    };
    return steps;
}

AuditOutcome<int> schemaVersion(SqlConnection& connection) {
    return storedVersion(connection);
}

AuditStatus upgradeSchema(SqlConnection& connection, const std::vector<SchemaStep>& steps) {
    // A failed read, as when audit_schema does not exist yet, is not returned: the locked path
    // makes the table. A newer store also goes on to there, where it is refused.
    const int latest = steps.empty() ? 0 : steps.back().version;
    // Most opens find the store up to date and need no write lock.
    if (auto current = storedVersion(connection); current && *current == latest) {
        return AuditDone{};
    }
    if (auto begun = connection.beginWrite(); !begun) {
        return begun;
    }
    if (!connection.dialect().schemaLock.isEmpty()) {
        if (auto locked = connection.run(connection.dialect().schemaLock); !locked) {
            connection.rollback();
            return locked.failure();
        }
    }
    if (auto upgraded = upgradeLocked(connection, steps); !upgraded) {
        // After a failed statement the transaction is already over and this does nothing. Refusing
        // a newer schema fails no statement, so there this call is what releases the lock.
        connection.rollback();
        return upgraded;
    }
    return connection.commit();
}
