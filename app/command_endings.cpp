#include "app/command_endings.h"

#include "seams/dialogs.h"
#include "ui_text/language.h"

#include <QCoreApplication>

namespace {

// The translation context of the endings' boxes.
struct CommandEndings {
    Q_DECLARE_TR_FUNCTIONS(CommandEndings)
};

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
    return error(dialogs, getString("READ_DEVICE_ERROR"));
}

bool showWriteEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        return setupOk(dialogs);
    }
    if (outcome.ending == Ending::Declined) {
        return overHid(outcome) && error(dialogs, CommandEndings::tr("Get Time Error!"));
    }
    return outcome.ending != Ending::Interrupted && error(dialogs, getString("SAVE_DEVICE_ERROR"));
}

bool showRegenerateEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        return setupOk(dialogs);
    }
    return !overHid(outcome) && loggerFailed(outcome) &&
           error(dialogs, getString("SAVE_DEVICE_ERROR"));
}

bool showRestoreEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (!overHid(outcome)) {
        return false;
    }
    if (outcome.done()) {
        return setupOk(dialogs);
    }
    return loggerFailed(outcome) && error(dialogs, getString("INTERNAL_DATA_ERROR"));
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

bool showEnding(Dialogs& dialogs, WindowCommand command, const CommandOutcome& outcome) {
    if (outcome.ending == Ending::CannotOpen) {
        return error(dialogs, cannotOpenText(outcome.device));
    }
    if (outcome.ending == Ending::NoLogger) {
        return command != WindowCommand::RegeneratePdf && error(dialogs, getString("NO_DEVICE"));
    }
    switch (command) {
    case WindowCommand::Read:
        return showReadEnding(dialogs, outcome);
    case WindowCommand::Write:
        return showWriteEnding(dialogs, outcome);
    case WindowCommand::RegeneratePdf:
        return showRegenerateEnding(dialogs, outcome);
    case WindowCommand::Restore:
        return showRestoreEnding(dialogs, outcome);
    case WindowCommand::Mode2:
        return false;
    }
    return false;
}
