#include "app/command_progress_text.h"

#include "ui_text/language.h"

QString windowCommandName(WindowCommand command) {
    switch (command) {
    case WindowCommand::Read:
        return getString("READ_DEVICE_SETTINGS");
    case WindowCommand::Write:
        return getString("SAVE_TO_DEVICE");
    case WindowCommand::RegeneratePdf:
        return getString("RE_GENERATE_PDF");
    case WindowCommand::Restore:
        return QStringLiteral("Restore");
    case WindowCommand::Mode2:
        return QStringLiteral("Mode=2");
    }
    return {};
}

QString progressText(WindowCommand command, const CommandProgress& progress) {
    switch (progress.stage) {
    case CommandProgress::Stage::Searching:
        return QStringLiteral("Looking for a logger…");
    case CommandProgress::Stage::Found:
        return QStringLiteral("%1: talking to the logger").arg(windowCommandName(command));
    case CommandProgress::Stage::Step:
        break;
    }
    const QString what = command == WindowCommand::Read    ? QStringLiteral("Reading the logger")
                         : command == WindowCommand::Write ? QStringLiteral("Writing to the logger")
                                                           : windowCommandName(command);
    return QStringLiteral("%1: step %2 of %3").arg(what).arg(progress.step).arg(progress.steps);
}

namespace {

QString endingPhrase(const CommandOutcome& outcome) {
    switch (outcome.ending) {
    case Ending::Done:
        return QStringLiteral("done");
    case Ending::NoLogger:
        return QStringLiteral("no logger found");
    case Ending::CannotOpen:
        return QStringLiteral("the logger cannot be opened (%1)").arg(outcome.device);
    case Ending::Refused:
        return QStringLiteral("the logger refused the command");
    case Ending::NoReply:
        return QStringLiteral("the logger did not answer");
    case Ending::UnusableReply:
        return QStringLiteral("the logger's reply could not be used");
    case Ending::LinkLost:
        return QStringLiteral("the link to the logger was lost");
    case Ending::InvalidInput:
        return QStringLiteral("a setting cannot be sent; nothing was sent");
    case Ending::Declined:
        return QStringLiteral("the clock question was declined; nothing was sent");
    case Ending::Interrupted:
        return QStringLiteral("stopped");
    }
    return {};
}

} // namespace

QString quietEndingText(WindowCommand command, const CommandOutcome& outcome) {
    return QStringLiteral("%1: %2").arg(windowCommandName(command), endingPhrase(outcome));
}
