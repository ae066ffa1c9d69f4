// kelvane-cli regenerate-pdf, restore and mode2.
#include "cli/cli_commands.h"
#include "cli/exit_codes.h"
#include "cli/logger_session.h"
#include "commands/maintenance_commands.h"

int runMaintenance(const CliRun& run, Maintenance command, const std::optional<QString>& device) {
    const Selection selection = selectLoggers(run, device, false);
    if (selection.exitCode != ExitDone) {
        return selection.exitCode;
    }
    LoggerSession session(run.backend, selection.loggers.front(), run.trace);
    run.step(1, 1, QStringLiteral("sending to %1").arg(session.candidate().path));
    CommandOutcome outcome;
    switch (command) {
    case Maintenance::RegeneratePdf:
        outcome = regeneratePdfReport(session.env());
        break;
    case Maintenance::Restore:
        outcome = restoreLogger(session.env());
        break;
    case Maintenance::Mode2:
        outcome = switchToMode2(session.env());
        break;
    }
    if (!outcome.done()) {
        return reportFailure(run, session, outcome);
    }
    return ExitDone;
}
