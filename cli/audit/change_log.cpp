// kelvane-cli's audit records of the commands that change a logger.
#include "cli/change_log.h"

#include "audit/audit_settings.h"
#include "cli/audit/opened_store.h"
#include "cli/cli_run.h"
#include "cli/exit_codes.h"
#include "cli/settings_sent.h"
#include "recording/change_trail.h"
#include "seams/printable_text.h"

// Where and with what the records of a run are written: location, key folder and clock. open()
// builds it once and the log shares it. It points to the backend's clock, so the backend must
// outlive it.
struct ChangeLog::Place {
    TrailPlace trail;
};

struct LoggerChange::State {
    RecordedChange change;
};

namespace {

// chosenLocation() picks the file by the same rule, so the demand for a reason and the store's
// location come from the same settings.
QString settingsFileOf(const CliRun& run) {
    const QString& named = run.io.auditSources.settingsFile;
    return named.isEmpty() ? defaultSettingsFile() : named;
}

// What the logger has taken, for a record that could not be ended: the settings a write sent,
// or the command.
QString takenText(const CommandOutcome& outcome, const QString& action) {
    QStringList settings;
    for (const Command command : outcome.commandsSent) {
        // Commands that set no setting are passed over. If none is left, the text names the action
        // instead of a list of settings.
        if (const std::optional<QString> setting = settingSetBy(command)) {
            settings.append(*setting);
        }
    }
    if (settings.isEmpty()) {
        return QStringLiteral("the logger has taken %1").arg(action);
    }
    return QStringLiteral("the logger's settings are changed: %1")
        .arg(settings.join(QStringLiteral(", ")));
}

} // namespace

// Makes every check that can stop a change before a logger is touched: the settings, the reason,
// the store's location and the trail itself. A refusal gives no log and the exit code to end with,
// already reported, so a caller must not go on without a log.
ChangeLog::Opened ChangeLog::open(const CliRun& run) {
    const QString settingsFile = settingsFileOf(run);
    const Outcome<AuditSettings> settings = readAuditSettings(settingsFile);
    if (!settings) {
        return {std::nullopt,
                settingsRefused(run, settings.error() + QStringLiteral("; nothing was sent"))};
    }
    // A reason made of blanks alone counts as none.
    if (run.reason.trimmed().isEmpty() && settings->requireReason) {
        run.io.report->failure(QStringLiteral("usage"));
        run.io.error(QStringLiteral("%1 asks for a reason for every change to a logger: give "
                                    "--reason TEXT; nothing was sent")
                         .arg(settingsFile));
        return {std::nullopt, ExitUsage};
    }
    const ChosenLocation chosen = chosenLocation(run);
    if (chosen.exitCode != ExitDone) {
        return {std::nullopt, chosen.exitCode};
    }
    auto place = std::make_shared<Place>(
        Place{{chosen.location, run.io.auditSources.keyFolder, &run.backend.clock()}});
    // Records that an earlier run left open are ended first. A failure here stops the command
    // while the logger is still unchanged.
    if (const std::optional<QString> failure = endAbandonedRecords(place->trail)) {
        run.io.report->failure(QStringLiteral("audit"));
        run.io.error(QStringLiteral("the audit trail could not be written; nothing was sent: %1")
                         .arg(*failure));
        return {std::nullopt, ExitAudit};
    }
    return {ChangeLog(run, std::move(place)), ExitDone};
}

// Keeps a pointer to the run, which must therefore outlive the log.
ChangeLog::ChangeLog(const CliRun& run, std::shared_ptr<const Place> place)
    : run_(&run), place_(std::move(place)) {}
ChangeLog::~ChangeLog() = default;

namespace {

// Holds what is known before the logger is spoken to. The device's id and its settings follow
// through knowLogger().
AuditEntry commandLineEntry(const QString& action, const LoggerCandidate& logger,
                            const QString& reason) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("command line");
    entry.action = action;
    entry.node = logger.path;
    entry.link = linkName(logger.link);
    entry.reason = reason;
    return entry;
}

} // namespace

// The record's entry is put together here from the action, the logger and the run's reason, so the
// reason is the same for all loggers of a run.
LoggerChange::LoggerChange(const ChangeLog& log, const QString& action,
                           const LoggerCandidate& logger)
    : run_(log.run()), logger_(logger),
      state_(std::make_unique<State>(State{RecordedChange(
          log.place()->trail, commandLineEntry(action, logger, log.run().reason))})) {}

// Ends a record that was begun but never finished, for example when the caller returned early,
// with no settings read back. The result is dropped, as a destructor has no one to hand it to.
LoggerChange::~LoggerChange() {
    if (state_->change.awaitsFinish()) {
        state_->change.finish(std::nullopt);
    }
}

void LoggerChange::knowLogger(const QString& deviceId, const QJsonObject& before,
                              const QJsonObject& sent) {
    state_->change.knowDevice(deviceId);
    state_->change.setSettings(before, sent);
}

void LoggerChange::knowRunLog(const QString& path) {
    state_->change.knowRunLog(path);
}

ChangeRecorder LoggerChange::recorder(bool endsAtOnce) {
    return state_->change.recorder(endsAtOnce);
}

// By now the logger may have taken the change, so a record that cannot be ended is reported and
// does not undo anything. The outcome is copied because the caller's is const and the cause has to
// be added to it.
void LoggerChange::finish(const std::optional<QJsonObject>& readBack,
                          const CommandOutcome& outcome) {
    if (const std::optional<QString> failure = state_->change.finish(readBack)) {
        CommandOutcome unended = outcome;
        unended.recordNotEnded = *failure;
        reportUnended(unended);
    }
}

// For a change that did not reach the logger. True when the record was written; a failure is
// reported here, so the caller needs no message of its own.
bool LoggerChange::recordUnsent(Ending ending, const QString& cause) {
    const std::optional<QString> failure =
        state_->change.recordUnsent(logger_.link, auditEndingOf(ending), cause);
    if (failure) {
        run_.io.report->failure(QStringLiteral("audit"));
        run_.io.error(QStringLiteral("%1: the audit trail could not be written: %2")
                          .arg(printableText(logger_.path), *failure));
    }
    return !failure;
}

// Empty as long as ending the record has not failed; otherwise the failure's kind as a word, with
// its message.
std::optional<UnendedRecord> LoggerChange::unended() const {
    const std::optional<AuditFailure>& failure = state_->change.endFailure();
    if (!failure) {
        return std::nullopt;
    }
    return UnendedRecord{auditFailureWord(failure->kind), failure->message()};
}

void LoggerChange::reportUnended(const CommandOutcome& outcome) const {
    // An empty cause means the record was ended, so an outcome can be passed without asking first.
    if (outcome.recordNotEnded.isEmpty()) {
        return;
    }
    run_.io.error(QStringLiteral("%1: the audit record of this change could not be ended (%2); "
                                 "%3. The next start of the tool ends it as \"ended unknown\".")
                      .arg(printableText(logger_.path), outcome.recordNotEnded,
                           takenText(outcome, state_->change.action())));
}
