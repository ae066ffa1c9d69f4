/*
 * Turns the way a logger command ended into message boxes. showEnding first deals with a change
 * that could not be recorded, then lets showCommandEnding pick the box by command and ending, and
 * last adds a box for a record that could not be ended. The show functions return whether a box
 * appeared. Texts come from getString by key or from Qt's translation under the CommandEndings
 * context.
 */
#include "app/command_endings.h"

#include "seams/dialogs.h"
#include "ui_text/language.h"

#include <QCoreApplication>

namespace {

// The translation context of the endings' boxes.
struct CommandEndings {
    // Gives the struct a static tr() that looks translations up under the name written here.
    Q_DECLARE_TR_FUNCTIONS(CommandEndings)
};

// Returns true so that callers can join a condition and the box with &&: the box appears only if
// the condition holds, and the result says whether it did.
bool error(Dialogs& dialogs, const QString& text) {
    dialogs.showError(getString("HINT"), text);
    return true;
}

bool setupOk(Dialogs& dialogs) {
    dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
    return true;
}

bool overHid(const CommandOutcome& outcome) {
    return outcome.link == LinkKind::Hid;
}

// The logger answered wrongly or not at all (as opposed to a link that failed).
bool loggerFailed(const CommandOutcome& outcome) {
    return outcome.ending == Ending::Refused || outcome.ending == Ending::NoReply;
}

bool showReadEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        dialogs.showInfo(getString("HINT"), getString("READ_DEVICE_OK"));
        return true;
    }
    // Takes each ending that showCommandEnding has not already handled, a stop on request
    // included.
    return error(dialogs, getString("READ_DEVICE_ERROR"));
}

bool showWriteEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        return setupOk(dialogs);
    }
    if (outcome.ending == Ending::Declined) {
        // Over a link other than HID the && stops before the box, and false comes back.
        return overHid(outcome) && error(dialogs, CommandEndings::tr("Get Time Error!"));
    }
    return outcome.ending != Ending::Interrupted && error(dialogs, getString("SAVE_DEVICE_ERROR"));
}

// The boxes a maintenance command's row gives for how it ended over its link.
bool showMaintenanceEnding(Dialogs& dialogs, const MaintenanceCommand& command,
                           const CommandOutcome& outcome) {
    const EndingBoxes& boxes = overHid(outcome) ? command.overHid : command.overSerial;
    if (outcome.done()) {
        if (boxes.done == nullptr) {
            return false;
        }
        dialogs.showInfo(getString("HINT"), getString(boxes.done));
        return true;
    }
    // A row without this text shows nothing, and neither does an ending such as a lost link or a
    // stop.
    return boxes.loggerFailed != nullptr && loggerFailed(outcome) &&
           error(dialogs, getString(boxes.loggerFailed));
}

} // namespace

bool askClockRetry(Dialogs& dialogs) {
    return dialogs.askYesNo(CommandEndings::tr("错误"),
                            CommandEndings::tr("Get UTC-0 Time Error! Retry?"),
                            Dialogs::DefaultAnswer::Yes);
}

QString cannotOpenText(const QString& device) {
    return CommandEndings::tr(
               "A logger was found at %1 but cannot be opened: this user has no access to it.\n"
               "Install the udev rule of docs/device-access.md (or the tool's package), then "
               "unplug the logger and plug it in again.")
        .arg(device);
}

QString shownText(const WindowText& text) {
    // Without a context the text is a getString key; with one it is source text for Qt's
    // translator.
    if (text.context == nullptr) {
        return getString(QString::fromLatin1(text.text));
    }
    return QCoreApplication::translate(text.context, text.text);
}

namespace {

// The boxes of a command that ran, whatever became of its audit record.
bool showCommandEnding(Dialogs& dialogs, WindowCommand command, const CommandOutcome& outcome) {
    const std::optional<Maintenance> maintenance = command.maintenance();
    // Comes before the split by command, so it holds for maintenance commands too, without asking
    // their rows.
    if (outcome.ending == Ending::CannotOpen) {
        return error(dialogs, cannotOpenText(outcome.device));
    }
    if (outcome.ending == Ending::NoLogger) {
        // Read and Write have no row to ask, so they get the box here in any case.
        return (!maintenance || maintenanceCommand(*maintenance).saysNoLogger) &&
               error(dialogs, getString("NO_DEVICE"));
    }
    if (maintenance) {
        return showMaintenanceEnding(dialogs, maintenanceCommand(*maintenance), outcome);
    }
    return command == WindowCommand::Read ? showReadEnding(dialogs, outcome)
                                          : showWriteEnding(dialogs, outcome);
}

// The commands a change sent, by their bodies: "SETTEMPPERIOD:, SETTIME:".
QString commandsSentText(const CommandOutcome& outcome) {
    QStringList bodies;
    for (const Command command : outcome.commandsSent) {
        bodies.append(commandBody(command));
    }
    return bodies.join(QStringLiteral(", "));
}

} // namespace

QString notRecordedText(const QString& cause) {
    return CommandEndings::tr("The audit trail could not be written, so nothing was sent to the "
                              "logger.\n%1")
        .arg(cause);
}

QString recordNotEndedText(const CommandOutcome& outcome) {
    const QString sent = commandsSentText(outcome);
    // The two-value arg fills both markers in one pass, so a percent marker inside the cause stays
    // plain text. With SETTIME: sent, %2 becomes " (SETTIME:)"; with no commands it becomes empty.
    return CommandEndings::tr("The audit record of this change could not be ended.\n%1\nThe "
                              "logger has taken the change%2; the record is shown as \"ended "
                              "unknown\" from the next start of the tool on.")
        .arg(outcome.recordNotEnded,
             sent.isEmpty() ? QString() : CommandEndings::tr(" (%1)").arg(sent));
}

bool showEnding(Dialogs& dialogs, WindowCommand command, const CommandOutcome& outcome) {
    // Nothing was sent in this case, so none of the command's own boxes applies.
    if (outcome.ending == Ending::NotRecorded) {
        return error(dialogs, notRecordedText(outcome.detail));
    }
    const bool shown = showCommandEnding(dialogs, command, outcome);
    // This box follows the command's own one, and makes the result true even where the command
    // showed none.
    if (!outcome.recordNotEnded.isEmpty()) {
        return error(dialogs, recordNotEndedText(outcome));
    }
    return shown;
}
