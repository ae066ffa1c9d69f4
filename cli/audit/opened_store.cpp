#include "cli/audit/opened_store.h"

#include "audit/audit_policy.h"
#include "audit/audit_settings.h"
#include "audit_view/store_for_reading.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"
#include "cli/secret_file.h"
#include "seams/trace.h"

#include <QCoreApplication>

namespace {

const QString kind = QStringLiteral("audit");

// What a location may be, for the message on one that cannot be read: never the text given,
// which may hold a password.
const QString locationForms =
    QStringLiteral("give the path of an SQLite file or postgresql://USER@HOST[:PORT]/DATABASE");

int unreadable(const CliRun& run, const QString& source, int exitCode) {
    run.io.report->failure(exitCode == ExitUsage ? QStringLiteral("usage") : kind);
    run.io.error(
        QStringLiteral("%1 names no audit store that can be read; %2").arg(source, locationForms));
    return exitCode;
}

const SecretFileNames storePasswordFile{QStringLiteral("the audit store's password"),
                                        QStringLiteral("--audit-db-password-file"),
                                        QStringLiteral("Audit store password: "), QString()};

// The password of a PostgreSQL store from --audit-db-password-file, in place of any the
// environment or the settings file gave; the exit code.
int takePasswordFile(const CliRun& run, StoreLocation& location) {
    if (location.kind != StoreLocation::Kind::PostgreSQL) {
        run.io.report->failure(QStringLiteral("usage"));
        run.io.error(QStringLiteral("--audit-db-password-file gives the password of a PostgreSQL "
                                    "store, and the audit store %1 is an SQLite file; leave the "
                                    "option out, or name the database with --audit-db "
                                    "postgresql://USER@HOST/DATABASE")
                         .arg(location.displayName()));
        return ExitUsage;
    }
    const Outcome<QString> password =
        readSecretFile(run.io, run.auditDbPasswordFile, storePasswordFile);
    if (!password) {
        run.io.report->failure(kind);
        run.io.error(password.error());
        return ExitAudit;
    }
    if (password->isEmpty()) {
        run.io.report->failure(kind);
        run.io.error(QStringLiteral("the audit store's password from %1 is empty; write the "
                                    "password on the file's first line")
                         .arg(secretSourceName(run.auditDbPasswordFile)));
        return ExitAudit;
    }
    location.password = *password;
    return ExitDone;
}

} // namespace

namespace {

// The store the run names for itself (--audit-db, KELVANE_AUDIT_DB, the settings file's), in
// words for messages; no location when none is named.
struct NamedLocation {
    std::optional<StoreLocation> location;
    QString namedBy;
    int exitCode = 0;
};

NamedLocation namedLocation(const CliRun& run, const AuditSettings* settings,
                            const QString& settingsFile) {
    const AuditSources& sources = run.io.auditSources;
    if (!run.auditDatabase.isEmpty()) {
        const std::optional<StoreLocation> location = StoreLocation::parse(run.auditDatabase);
        if (!location) {
            return {{}, {}, unreadable(run, QStringLiteral("--audit-db"), ExitUsage)};
        }
        return {location, QStringLiteral("--audit-db")};
    }
    if (!sources.environment.isEmpty()) {
        const std::optional<StoreLocation> location = StoreLocation::parse(sources.environment);
        if (!location) {
            return {{}, {}, unreadable(run, QStringLiteral("KELVANE_AUDIT_DB"), ExitAudit)};
        }
        return {location, QStringLiteral("KELVANE_AUDIT_DB")};
    }
    AuditSettings read;
    if (settings == nullptr) {
        const Outcome<AuditSettings> fromFile = readAuditSettings(settingsFile);
        if (!fromFile) {
            return {{}, {}, settingsRefused(run, fromFile.error())};
        }
        warnOfUnknownKeys(run, fromFile->warnings);
        read = *fromFile;
        settings = &read;
    }
    if (settings->database.isEmpty()) {
        return {};
    }
    const QString source = QStringLiteral("audit/database in %1").arg(settingsFile);
    const std::optional<StoreLocation> location = StoreLocation::parse(settings->database);
    if (!location) {
        return {{}, {}, unreadable(run, source, ExitAudit)};
    }
    return {location, source};
}

QString settingsFileOf(const CliRun& run) {
    const QString& named = run.io.auditSources.settingsFile;
    return named.isEmpty() ? defaultSettingsFile() : named;
}

// The location with --audit-db-password-file's password taken, and traced.
ChosenLocation finished(const CliRun& run, StoreLocation chosen) {
    if (!run.auditDbPasswordFile.isEmpty()) {
        if (const int code = takePasswordFile(run, chosen); code != ExitDone) {
            return {{}, code};
        }
    }
    run.trace.addSecret(chosen.password);
    run.trace.line(QStringLiteral("audit trail: %1").arg(chosen.displayName()));
    return {chosen, ExitDone};
}

} // namespace

void warnOfUnknownKeys(const CliRun& run, const QStringList& warnings) {
    for (const QString& warning : warnings) {
        run.io.warning(warning);
    }
}

Outcome<AuditPolicy> policyOf(const CliRun& run) {
    return readAuditPolicy(run.io.auditSources.policyFile);
}

ChosenLocation chosenLocation(const CliRun& run) {
    const NamedLocation named = namedLocation(run, nullptr, settingsFileOf(run));
    if (named.exitCode != ExitDone) {
        return {{}, named.exitCode};
    }
    if (named.location) {
        return finished(run, *named.location);
    }
    const Outcome<AuditPolicy> policy = policyOf(run);
    if (!policy) {
        return {{}, settingsRefused(run, policy.error())};
    }
    warnOfUnknownKeys(run, policy->rules.warnings);
    const std::optional<StoreLocation> location = storeForReading(*policy);
    if (!location) {
        return {{},
                unreadable(run, QStringLiteral("the policy file %1").arg(policy->file), ExitAudit)};
    }
    return finished(run, *location);
}

ChosenLocation chosenLocationForChanges(const CliRun& run, const AuditPolicy& policy,
                                        const AuditSettings& settings) {
    const NamedLocation named = namedLocation(run, &settings, settingsFileOf(run));
    if (named.exitCode != ExitDone) {
        return {{}, named.exitCode};
    }
    const Outcome<StoreLocation> store = storeForChanges(policy, named.location, named.namedBy);
    if (!store) {
        return {{}, settingsRefused(run, store.error() + QStringLiteral("; nothing was sent"))};
    }
    return finished(run, *store);
}

int settingsRefused(const CliRun& run, const QString& cause) {
    run.io.report->failure(kind);
    run.io.error(cause);
    return ExitAudit;
}

OpenedStore openStoreForReading(const CliRun& run) {
    const ChosenLocation chosen = chosenLocation(run);
    if (chosen.exitCode != ExitDone) {
        return {nullptr, chosen.exitCode};
    }
    const StoreLocation& location = chosen.location;
    StoreForReading opened = openStoreForReading(location);
    if (opened.absent) {
        return {
            nullptr,
            auditFailed(
                run, AuditFailure{AuditFailure::Kind::CannotOpen, location.displayName(),
                                  QCoreApplication::translate(
                                      "AuditTrail", "there is no such file; a record is kept there "
                                                    "once a command changes a logger")})};
    }
    if (opened.failure) {
        return {nullptr, auditFailed(run, *opened.failure)};
    }
    return {std::move(opened.store), ExitDone};
}

int auditFailed(const CliRun& run, const AuditFailure& failure) {
    run.io.report->failure(kind);
    run.io.error(failure.message());
    return ExitAudit;
}
