/*
 * Lets tests look into an audit store and prepare one from outside the program under test. Reading
 * the records back and leaving an abandoned one go through a real AuditTrail on a virtual clock,
 * while counting asks the table directly over a connection of its own. A trail that cannot be
 * opened or read fails the test, but a count that cannot be had comes back quietly as a default
 * value, so that a test may poll it. The other helpers work on plain files, lists and command
 * texts.
 */
#include "tests/audit_records/stored_records.h"

#include "audit/audit_trail.h"
#include "audit/sql_connection.h"
#include "audit/station_identity.h"
#include "sim/virtual_clock.h"
#include "ui_text/tool_version.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives null after failing the test, so callers must check before use. They declare the clock
// ahead of the trail, so that it outlives it.
std::unique_ptr<AuditTrail> openTrail(const StoreLocation& store, const QString& keyFolder,
                                      const StationIdentity& station, Clock& clock) {
    auto trail = AuditTrail::open(store, station, clock,
                                  AuditTrail::Options{keyFolder, std::chrono::seconds(5)});
    if (!trail) {
        ADD_FAILURE() << trail.failure().message().toStdString();
        return nullptr;
    }
    return std::move(*trail);
}

} // namespace

// Records and verification are fetched separately, so if one fails the other is still filled in.
// Failure messages are only built when a check fails, which is the only time there is a failure to
// ask for.
StoredRecords storedRecords(const StoreLocation& store, const QString& keyFolder) {
    VirtualClock clock;
    StoredRecords stored;
    const std::unique_ptr<AuditTrail> trail =
        openTrail(store, keyFolder, thisStation(toolVersion()), clock);
    if (!trail) {
        return stored;
    }
    auto records = trail->records();
    EXPECT_TRUE(records) << records.failure().message().toStdString();
    auto verified = trail->verify();
    EXPECT_TRUE(verified) << verified.failure().message().toStdString();
    if (records) {
        stored.records = *records;
    }
    if (verified) {
        stored.verified = *verified;
    }
    return stored;
}

// Records keep their order within a chain: fingerprints A, B, A give A the first and third record
// and B the second.
std::map<QString, std::vector<AuditRecord>>
recordsByChain(const std::vector<AuditRecord>& records) {
    std::map<QString, std::vector<AuditRecord>> chains;
    for (const AuditRecord& record : records) {
        chains[record.keyFingerprint].push_back(record);
    }
    return chains;
}

// One text for each record, in order, so comparing with a list of four "done" checks the number of
// records too.
QStringList endingsOf(const std::vector<AuditRecord>& records) {
    QStringList endings;
    for (const AuditRecord& record : records) {
        endings.append(record.endingText());
    }
    return endings;
}

bool storeHolds(const QString& storePath, const QByteArray& text) {
    // Fresh changes may still be only in SQLite's write-ahead log, so the files beside the store
    // are searched too. One that does not exist fails to open and is passed over.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile file(storePath + suffix);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) {
            return true;
        }
    }
    return false;
}

void writeAuditSettings(const QString& path, const QString& lines) {
    QFile file(path);
    // Leaves only this function; the caller runs on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("[audit]\n" + lines + "\n").toUtf8());
}

void leaveAbandonedRecord(const StoreLocation& store, const QString& keyFolder) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("command line");
    entry.action = QStringLiteral("write");
    entry.deviceId = QStringLiteral("QV0042");
    entry.link = QStringLiteral("hid");
    leaveAbandonedRecord(store, keyFolder, entry);
}

// Begins a record and never ends it; the trail closes on return.
void leaveAbandonedRecord(const StoreLocation& store, const QString& keyFolder,
                          const AuditEntry& entry) {
    StationIdentity gone = thisStation(toolVersion());
    // The same station, in a process of this boot that has ended: no process has this id.
    gone.process.id = 0x7ffffffe;
    VirtualClock clock;
    const std::unique_ptr<AuditTrail> trail = openTrail(store, keyFolder, gone, clock);
    ASSERT_NE(trail, nullptr);
    ASSERT_TRUE(trail->begin(entry));
}

QString locationUrl(const StoreLocation& location) {
    return location.displayName();
}

// Goes by prefix: AT+SETTEMPPERIOD falls under AT+SET, but AT+KEYSTOPENABLESET needs its own.
bool sentAnyChange(const SimulatedLogger& logger) {
    for (const QString& command : logger.receivedCommands()) {
        if (command.startsWith("AT+SET") || command.startsWith("AT+KEYSTOPENABLESET") ||
            command.startsWith("AT+DEV") || command.startsWith("AT+REGEN")) {
            return true;
        }
    }
    return false;
}

RecordCount countRecords(const StoreLocation& store, const QString& deviceId) {
    auto connection = SqlConnection::open(store, std::chrono::seconds(5));
    if (!connection) {
        return {};
    }
    // count(closing) skips nulls, so eight records begun and none ended give 8 and 0.
    const QString every = QStringLiteral("SELECT count(*), count(closing) FROM audit_record");
    auto counted =
        deviceId.isEmpty()
            ? (*connection)->run(every)
            : (*connection)->run(every + QStringLiteral(" WHERE device_id = ?"), {deviceId});
    if (!counted || !counted->next()) {
        return {};
    }
    return {counted->value(0).toInt(), counted->value(1).toInt()};
}
