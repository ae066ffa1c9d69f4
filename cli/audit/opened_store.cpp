#include "cli/audit/opened_store.h"

#include "audit/audit_settings.h"
#include "audit_view/store_for_reading.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"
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

} // namespace

ChosenLocation chosenLocation(const CliRun& run) {
    if (!run.auditDatabase.isEmpty() && !StoreLocation::parse(run.auditDatabase)) {
        return {{}, unreadable(run, QStringLiteral("--audit-db"), ExitUsage)};
    }
    const AuditSources& sources = run.io.auditSources;
    const QString settingsFile =
        sources.settingsFile.isEmpty() ? defaultSettingsFile() : sources.settingsFile;
    const QString fromSettings = run.auditDatabase.isEmpty() && sources.environment.isEmpty()
                                     ? readAuditSettings(settingsFile).database
                                     : QString();
    const std::optional<StoreLocation> chosen =
        StoreLocation::chosen(run.auditDatabase, sources.environment, fromSettings);
    if (!chosen) {
        const QString source = run.auditDatabase.isEmpty() && sources.environment.isEmpty()
                                   ? QStringLiteral("audit/database in %1").arg(settingsFile)
                                   : QStringLiteral("KELVANE_AUDIT_DB");
        return {{}, unreadable(run, source, ExitAudit)};
    }
    run.trace.addSecret(chosen->password);
    run.trace.line(QStringLiteral("audit trail: %1").arg(chosen->displayName()));
    return {*chosen, ExitDone};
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
