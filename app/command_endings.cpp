#include "app/command_endings.h"

#include "seams/dialogs.h"
#include "ui_text/language.h"

namespace {

void error(Dialogs& dialogs, const QString& text) {
    dialogs.showError(getString("HINT"), text);
}

void setupOk(Dialogs& dialogs) {
    dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
}

bool overHid(const CommandOutcome& outcome) {
    return outcome.link == LinkKind::Hid;
}

// The logger answered wrongly or not at all (as opposed to a link that failed).
bool loggerFailed(const CommandOutcome& outcome) {
    return outcome.ending == Ending::Refused || outcome.ending == Ending::NoReply;
}

void showReadEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        dialogs.showInfo(getString("HINT"), getString("READ_DEVICE_OK"));
    } else {
        error(dialogs, getString("READ_DEVICE_ERROR"));
    }
}

void showWriteEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        setupOk(dialogs);
    } else if (outcome.ending == Ending::Declined) {
        if (overHid(outcome)) {
            error(dialogs, QStringLiteral("Get Time Error!"));
        }
    } else if (outcome.ending != Ending::Interrupted) {
        error(dialogs, getString("SAVE_DEVICE_ERROR"));
    }
}

void showRegenerateEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (outcome.done()) {
        setupOk(dialogs);
    } else if (!overHid(outcome) && loggerFailed(outcome)) {
        error(dialogs, getString("SAVE_DEVICE_ERROR"));
    }
}

void showRestoreEnding(Dialogs& dialogs, const CommandOutcome& outcome) {
    if (!overHid(outcome)) {
        return;
    }
    if (outcome.done()) {
        setupOk(dialogs);
    } else if (loggerFailed(outcome)) {
        error(dialogs, getString("INTERNAL_DATA_ERROR"));
    }
}

} // namespace

bool askClockRetry(Dialogs& dialogs) {
    return dialogs.askYesNo(QStringLiteral("错误"), QStringLiteral("Get UTC-0 Time Error! Retry?"));
}

QString cannotOpenText(const QString& device) {
    return QStringLiteral(
               "A logger was found at %1 but cannot be opened: this user has no access to it.\n"
               "Install the udev rule of docs/device-access.md (or the tool's package), then "
               "unplug the logger and plug it in again.")
        .arg(device);
}

void showEnding(Dialogs& dialogs, WindowCommand command, const CommandOutcome& outcome) {
    if (outcome.ending == Ending::CannotOpen) {
        error(dialogs, cannotOpenText(outcome.device));
        return;
    }
    if (outcome.ending == Ending::NoLogger) {
        if (command != WindowCommand::RegeneratePdf) {
            error(dialogs, getString("NO_DEVICE"));
        }
        return;
    }
    switch (command) {
    case WindowCommand::Read:
        showReadEnding(dialogs, outcome);
        return;
    case WindowCommand::Write:
        showWriteEnding(dialogs, outcome);
        return;
    case WindowCommand::RegeneratePdf:
        showRegenerateEnding(dialogs, outcome);
        return;
    case WindowCommand::Restore:
        showRestoreEnding(dialogs, outcome);
        return;
    case WindowCommand::Mode2:
        return;
    }
}
