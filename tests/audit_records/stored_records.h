#pragma once

#include "audit/audit_record.h"
#include "audit/chain_verifier.h"
#include "audit/store_location.h"
#include "sim/simulated_logger.h"

#include <QString>
#include <map>
#include <vector>

// What a front end left in an audit store, read as an inspector would. The store's
// station key is in `keyFolder`.
struct StoredRecords {
    std::vector<AuditRecord> records;
    VerifyReport verified;
};
StoredRecords storedRecords(const StoreLocation& store, const QString& keyFolder);
inline StoredRecords storedRecords(const QString& storePath, const QString& keyFolder) {
    return storedRecords(StoreLocation::sqliteFile(storePath), keyFolder);
}

// The records of each chain, in order, by the fingerprint of the chain's key: one chain per
// station, and two stations of one account and computer differ by their keys alone.
std::map<QString, std::vector<AuditRecord>> recordsByChain(const std::vector<AuditRecord>& records);

// The endings of the records, in order: "done", "refused", ...
QStringList endingsOf(const std::vector<AuditRecord>& records);

// Whether `text` appears anywhere in the store's files (the database and its journal).
bool storeHolds(const QString& storePath, const QByteArray& text);

// Writes the settings file both front ends read, with its [audit] part.
void writeAuditSettings(const QString& path, const QString& lines);

// Leaves in the store a record begun by a process of this station that no longer runs: as a
// record stays when its program is killed between begin and end.
void leaveAbandonedRecord(const StoreLocation& store, const QString& keyFolder);
inline void leaveAbandonedRecord(const QString& storePath, const QString& keyFolder) {
    leaveAbandonedRecord(StoreLocation::sqliteFile(storePath), keyFolder);
}

// Whether the logger was sent a command that changes it: a setting, the stop button, a reset, a
// restore or a new PDF report.
bool sentAnyChange(const SimulatedLogger& logger);

// How many records of the logger `deviceId` (of every logger, when empty) the store holds and
// how many of them are ended, read afresh over a connection of the calling thread: for a test
// that watches a front end on another thread or in another process. -1 for both when the
// store cannot be read (not there yet, or its server away).
struct RecordCount {
    int begun = -1;
    int ended = -1;
};
RecordCount countRecords(const StoreLocation& store, const QString& deviceId = {});

// A PostgreSQL location as the front ends take it: a postgresql:// URL.
QString locationUrl(const StoreLocation& location);
