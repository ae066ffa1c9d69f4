/*
 * Builds the one-line texts that tell how a command is going and how it ended. The functions only
 * return strings; they keep no state and show nothing themselves. windowCommandName supplies the
 * name that a text usually opens with, and endingPhrase the part about the ending, which
 * quietEndingText and loggerEndingText share.
 */
#include "app/command_progress_text.h"

#include "ui_text/language.h"

#include <QCoreApplication>

namespace {

// The translation context of the progress line's texts.
struct ProgressLine {
    Q_DECLARE_TR_FUNCTIONS(ProgressLine)
};

} // namespace

QString windowCommandName(WindowCommand command) {
    if (const std::optional<Maintenance> maintenance = command.maintenance()) {
        return shownText(maintenanceCommand(*maintenance).windowName);
    }
    // maintenance() was empty, so the command can only be Read or Write here.
    return getString(command == WindowCommand::Read ? "READ_DEVICE_SETTINGS" : "SAVE_TO_DEVICE");
}

QString progressText(WindowCommand command, const CommandProgress& progress) {
    switch (progress.stage) {
    case CommandProgress::Stage::Searching:
        return ProgressLine::tr("Looking for a logger…");
    case CommandProgress::Stage::Found:
        return ProgressLine::tr("%1: talking to the logger").arg(windowCommandName(command));
    // A step needs more than a fixed phrase, so it leaves the switch and is put together below.
    case CommandProgress::Stage::Step:
        break;
    }
    const QString what = command == WindowCommand::Read ? ProgressLine::tr("Reading the logger")
                         : command == WindowCommand::Write
                             ? ProgressLine::tr("Writing to the logger")
                             : windowCommandName(command);
    // Each arg call fills the lowest-numbered marker left: "Restore" at step 2 with 5 steps gives
    // "Restore: step 2 of 5".
    return ProgressLine::tr("%1: step %2 of %3").arg(what).arg(progress.step).arg(progress.steps);
}

namespace {

// The phrases start in lower case because the callers set them after a name and a colon.
QString endingPhrase(const CommandOutcome& outcome) {
    switch (outcome.ending) {
    case Ending::Done:
        return ProgressLine::tr("done");
    case Ending::NoLogger:
        return ProgressLine::tr("no logger found");
    case Ending::CannotOpen:
        return ProgressLine::tr("the logger cannot be opened (%1)").arg(outcome.device);
    case Ending::Refused:
        return ProgressLine::tr("the logger refused the command");
    case Ending::NoReply:
        return ProgressLine::tr("the logger did not answer");
    case Ending::UnusableReply:
        return ProgressLine::tr("the logger's reply could not be used");
    case Ending::LinkLost:
        return ProgressLine::tr("the link to the logger was lost");
    case Ending::InvalidInput:
        return ProgressLine::tr("a setting cannot be sent; nothing was sent");
    case Ending::Declined:
        return ProgressLine::tr("the clock question was declined; nothing was sent");
    case Ending::Interrupted:
        return ProgressLine::tr("stopped");
    case Ending::NotRecorded:
        return ProgressLine::tr("the audit trail could not be written; nothing was sent");
    }
    // Reached only by a value outside the listed endings. As the switch has no default, a compiler
    // can warn when an ending is added without a phrase.
    return {};
}

} // namespace

QString quietEndingText(WindowCommand command, const CommandOutcome& outcome) {
    // Both values go in at once, so a percent marker inside the phrase, which may hold a device
    // path, is not filled in again. A read stopped on request gives "Read Device: stopped".
    return ProgressLine::tr("%1: %2").arg(windowCommandName(command), endingPhrase(outcome));
}

QString loggerEndingText(WindowCommand command, const QString& logger,
                         const CommandOutcome& outcome) {
    const QString name = windowCommandName(command);
    // Endings short of done use the shared phrase for all commands; past this point only the
    // closing verb differs.
    if (!outcome.done()) {
        return ProgressLine::tr("%1: %2: %3").arg(name, logger, endingPhrase(outcome));
    }
    if (command == WindowCommand::Read) {
        return ProgressLine::tr("%1: %2 read").arg(name, logger);
    }
    if (command == WindowCommand::Write) {
        return ProgressLine::tr("%1: %2 written").arg(name, logger);
    }
    return ProgressLine::tr("%1: %2 done").arg(name, logger);
}

// Takes no outcome, because a command for which no logger was chosen has none.
QString noLoggerChosenText(WindowCommand command) {
    return ProgressLine::tr("%1: no logger chosen; nothing was sent")
        .arg(windowCommandName(command));
}

QString askingForDeviceIdsText() {
    return ProgressLine::tr("Asking the attached loggers for their device IDs…");
}
