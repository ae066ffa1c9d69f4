// kelvane-cli's maintenance commands (regenerate-pdf, restore, mode2), each as its row says.
#include "cli/change_log.h"
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "cli/logger_session.h"
#include "commands/maintenance_commands.h"
#include "seams/printable_text.h"

namespace {

// The question before a command that changes the logger.
QString questionFor(const MaintenanceCommand& command, const QString& path) {
    // The row's question must hold a %1 for the path. The prompt's tail is joined on after the
    // path is filled in, so the row ends without a question mark of its own.
    return QString::fromUtf8(command.question).arg(printableText(path)) +
           QStringLiteral("? [y/N] ");
}

// Only "y" or "yes" is consent, in any letter case and with blanks around it: " YES " passes. An
// empty line, any other word or no answer at all counts as no, as the capital N in the prompt
// promises.
bool saysYes(const std::optional<QString>& answer) {
    if (!answer) {
        return false;
    }
    const QString word = answer->trimmed().toLower();
    return word == QStringLiteral("y") || word == QStringLiteral("yes");
}

// A command that went out and whose audit record could not be ended, which standard error
// has told: the logger's own failure too, when it failed, and with --json the failure object
// with the audit failure's kind.
int reportUnendedRecord(const CliRun& run, const LoggerSession& session, const QString& word,
                        const CommandOutcome& outcome, const UnendedRecord& unended) {
    // This text stands when the command itself succeeded; the branch below replaces it when both
    // went wrong.
    const QString& path = session.candidate().path;
    QString message = QStringLiteral("%1: the audit record of this change could not be ended (%2)")
                          .arg(printableText(path), unended.cause);
    // The exit code that reportFailure gives is dropped on purpose: whatever the outcome, this
    // function ends with ExitRecordNotEnded.
    if (!outcome.done()) {
        reportFailure(run, session, outcome);
        message = QStringLiteral("%1: %2; its audit record could not be ended either (%3)")
                      .arg(printableText(path), printableText(failureText(outcome)), unended.cause);
    }
    if (run.json) {
        QJsonObject object = jsonHead(word, false);
        object.insert("device", path);
        object.insert("link", linkName(session.candidate().link));
        object.insert("error", recordNotEndedJson(unended.auditFailure, message));
        run.io.print(jsonText(object));
    }
    return ExitRecordNotEnded;
}

} // namespace

int runMaintenance(const CliRun& run, const MaintenanceCommand& command,
                   const std::optional<QString>& device, bool confirmed) {
    const QString word = QString::fromUtf8(command.word);
    // Checked before any logger is looked for. It also guards the call of run.io.ask further down,
    // which is made without another test.
    if (!confirmed && !run.io.ask) {
        run.io.report->failure(QStringLiteral("not-confirmed"));
        run.io.error(QStringLiteral("%1 changes the logger and asks first, but standard input is "
                                    "not a terminal; nothing was sent. Add --yes to go on "
                                    "without asking.")
                         .arg(word));
        return ExitUsage;
    }
    // With false for "all", ExitDone means exactly one logger, so front() below has something to
    // give.
    const Selection selection = selectLoggers(run, device, false);
    if (selection.exitCode != ExitDone) {
        return selection.exitCode;
    }
    const LoggerCandidate& logger = selection.loggers.front();
    // Opened before the question and before the session, so that a log that cannot be opened ends
    // the run while the logger is still unchanged.
    const ChangeLog::Opened changes = ChangeLog::open(run);
    if (!changes.log) {
        return changes.exitCode;
    }
    LoggerChange change(*changes.log, word, logger);
    if (!confirmed && !saysYes(run.io.ask(questionFor(command, logger.path)))) {
        // A refusal is recorded too. When even that fails, the run ends with ExitAudit in place of
        // ExitUsage.
        if (!change.recordUnsent(Ending::Declined, QStringLiteral("not confirmed"))) {
            return ExitAudit;
        }
        run.io.report->failure(QStringLiteral("not-confirmed"));
        run.io.error(QStringLiteral("%1 not confirmed; nothing was sent").arg(word));
        return ExitUsage;
    }
    LoggerSession session(run.backend, logger, run.trace);
    run.step(1, 1, QStringLiteral("sending to %1").arg(session.candidate().path));
    CommandEnv env = session.env();
    // Must be set before command.run(), which gets its recorder from this env.
    env.recordChange = change.recorder();
    const CommandOutcome outcome = command.run(env);
    change.reportUnended(outcome);
    // Tested before the outcome: a command that the logger carried out must not end with ExitDone
    // while its audit record is still open.
    if (const std::optional<UnendedRecord> unended = change.unended()) {
        return reportUnendedRecord(run, session, word, outcome, *unended);
    }
    if (!outcome.done()) {
        return reportFailure(run, session, outcome);
    }
    // Without --json a success prints nothing here; the exit code tells it.
    if (run.json) {
        QJsonObject object = jsonHead(word, true);
        object.insert("device", logger.path);
        object.insert("link", linkName(logger.link));
        run.io.print(jsonText(object));
    }
    return ExitDone;
}
