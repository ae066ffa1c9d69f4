#pragma once

#include "audit/audit_store.h"

#include <memory>

struct CliRun;

// The store an audit action reads, or the exit code when it cannot be had: the command line's
// --audit-db, else KELVANE_AUDIT_DB, else the settings file's audit/database, else the default.
// Why it cannot is said on standard error, naming the store without any password.
struct OpenedStore {
    std::unique_ptr<AuditStore> store;
    int exitCode = 0;
};

// The location that the run names, or the exit code, having said why. A PostgreSQL store takes
// its password from --audit-db-password-file when the run gives one.
struct ChosenLocation {
    StoreLocation location;
    int exitCode = 0;
};
ChosenLocation chosenLocation(const CliRun& run);

// Says on standard error that the settings file cannot be read (`cause` names it and why), for
// the JSON failure object too; ExitAudit.
int settingsRefused(const CliRun& run, const QString& cause);

// Opens the store for reading: an SQLite file that is not there is refused rather than made.
OpenedStore openStoreForReading(const CliRun& run);

// Says on standard error that the store failed, for the JSON failure object too; ExitAudit.
int auditFailed(const CliRun& run, const AuditFailure& failure);
