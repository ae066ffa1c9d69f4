#pragma once

#include "audit/audit_policy.h"
#include "audit/audit_store.h"

#include <memory>

struct CliRun;

// The store an audit action reads, or the exit code when it cannot be had: the command line's
// --audit-db, else KELVANE_AUDIT_DB, else the settings file's audit/database, else the store of
// the machine's policy, else the default.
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

// The store a command that changes a logger records in, or the exit code, having said why:
// the machine's policy's store where it names one (another named by the run is refused, exit
// 8), else the one the run names (`settings` the settings file read), else the default; never
// a store that keeps nothing (exit 8).
ChosenLocation chosenLocationForChanges(const CliRun& run, const AuditPolicy& policy,
                                        const AuditSettings& settings);

// The machine's policy for this run (AuditSources::policyFile).
Outcome<AuditPolicy> policyOf(const CliRun& run);

// Says each warning of the settings or policy file on standard error.
void warnOfUnknownKeys(const CliRun& run, const QStringList& warnings);

// Says on standard error that the settings file cannot be read (`cause` names it and why), for
// the JSON failure object too; ExitAudit.
int settingsRefused(const CliRun& run, const QString& cause);

// Opens the store for reading: an SQLite file that is not there is refused rather than made.
OpenedStore openStoreForReading(const CliRun& run);

// Says on standard error that the store failed, for the JSON failure object too; ExitAudit.
int auditFailed(const CliRun& run, const AuditFailure& failure);
