/*
 * Settles which audit store a run uses and opens it for reading. chosenLocation() takes the
 * location from the command line, the environment or the settings file, adds the password from a
 * file if one is named, and makes the password known to the trace as a secret.
 * openStoreForReading() builds on it; the commands that change a logger use the location alone.
 * Failures are reported where they are found, so a caller only passes the exit code on.
 */
#include "cli/audit/opened_store.h"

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

// `source` says where the location came from, not what it was. The exit code also picks the kind
// reported: "usage" for ExitUsage, "audit" for the rest.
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
    // The option is refused for an SQLite store and not silently ignored, as the user may have
    // meant another store.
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
    // Set only after the checks above, so a refused password file leaves the location as it was.
    location.password = *password;
    return ExitDone;
}

} // namespace

ChosenLocation chosenLocation(const CliRun& run) {
    // Parsed here only as a check, so that a bad option ends with ExitUsage. The choice below
    // yields just "none" for a bad location, and that ends with ExitAudit.
    if (!run.auditDatabase.isEmpty() && !StoreLocation::parse(run.auditDatabase)) {
        return {{}, unreadable(run, QStringLiteral("--audit-db"), ExitUsage)};
    }
    const AuditSources& sources = run.io.auditSources;
    const QString settingsFile =
        sources.settingsFile.isEmpty() ? defaultSettingsFile() : sources.settingsFile;
    QString fromSettings;
    // The settings file is read only when neither the option nor the environment gives a location.
    // With either of them, a settings file that cannot be read does not stop the choice.
    if (run.auditDatabase.isEmpty() && sources.environment.isEmpty()) {
        const Outcome<AuditSettings> settings = readAuditSettings(settingsFile);
        if (!settings) {
            return {{}, settingsRefused(run, settings.error())};
        }
        fromSettings = settings->database;
    }
    std::optional<StoreLocation> chosen =
        StoreLocation::chosen(run.auditDatabase, sources.environment, fromSettings);
    if (!chosen) {
        // A bad --audit-db was refused above, so the fault lies with the environment or, when that
        // is empty too, with the settings file.
        const QString source = run.auditDatabase.isEmpty() && sources.environment.isEmpty()
                                   ? QStringLiteral("audit/database in %1").arg(settingsFile)
                                   : QStringLiteral("KELVANE_AUDIT_DB");
        return {{}, unreadable(run, source, ExitAudit)};
    }
    if (!run.auditDbPasswordFile.isEmpty()) {
        if (const int code = takePasswordFile(run, *chosen); code != ExitDone) {
            return {{}, code};
        }
    }
    // Comes after the password file was read, so that the password in use is the one registered,
    // and before the store is first mentioned in the trace.
    run.trace.addSecret(chosen->password);
    run.trace.line(QStringLiteral("audit trail: %1").arg(chosen->displayName()));
    return {*chosen, ExitDone};
}

// ChangeLog::open() uses this too, so settings that cannot be read end a command with the same
// kind and exit code wherever they are met.
int settingsRefused(const CliRun& run, const QString& cause) {
    run.io.report->failure(kind);
    run.io.error(cause);
    return ExitAudit;
}

// The store is null whenever the exit code is not ExitDone, so look at the code first.
OpenedStore openStoreForReading(const CliRun& run) {
    const ChosenLocation chosen = chosenLocation(run);
    if (chosen.exitCode != ExitDone) {
        return {nullptr, chosen.exitCode};
    }
    const StoreLocation& location = chosen.location;
    StoreForReading opened = openStoreForReading(location);
    // A missing file comes back as a state of its own, without a failure. It is made into one here
    // so that it is reported like the others, with a hint on when the file comes to be.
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
