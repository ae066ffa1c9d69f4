#include "commands/logger_link.h"

#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

namespace {

// The outcome of the search that every logger command starts with.
struct OpenedLink {
    CommandResult result = CommandResult::NotFound; // Done when a link is open
    LinkKind kind = LinkKind::Hid;                  // the open link, when there is one
    QString refusedDevice; // CannotOpen: the node or port the platform refused to open

    bool open() const { return result == CommandResult::Done; }
};

OpenedLink openLoggerLink(ConnectionManager& link, Trace& trace) {
    OpenedLink opened;
    if (!link.openComPort()) {
        opened.refusedDevice = link.refusedDevice();
        opened.result =
            opened.refusedDevice.isEmpty() ? CommandResult::NotFound : CommandResult::CannotOpen;
        if (opened.result == CommandResult::CannotOpen) {
            trace.line(QStringLiteral("found but cannot open: %1").arg(opened.refusedDevice));
        }
        return opened;
    }
    opened.result = CommandResult::Done;
    if (link.deviceType() == ConnectionManager::kHidLink) {
        opened.kind = LinkKind::Hid;
        trace.line(QStringLiteral("HID device: %1").arg(link.hidDevice()->describe()));
        link.hidDevice()->setcallback();
    } else {
        opened.kind = LinkKind::Serial;
        trace.line(QStringLiteral("serial port: %1").arg(link.ser()->name()));
    }
    return opened;
}

// The text of the box for a logger that was listed but could not be opened.
QString cannotOpenText(const QString& device) {
    return QStringLiteral(
               "A logger was found at %1 but cannot be opened: this user has no access to it.\n"
               "Install the udev rule of docs/device-access.md (or the tool's package), then "
               "unplug the logger and plug it in again.")
        .arg(device);
}

void showNoLink(Dialogs& dialogs, const OpenedLink& opened) {
    if (opened.result == CommandResult::CannotOpen) {
        dialogs.showError(getString("HINT"), cannotOpenText(opened.refusedDevice));
    } else {
        dialogs.showError(getString("HINT"), getString("NO_DEVICE"));
    }
}

CommandOutcome noLinkOutcome(const OpenedLink& opened) {
    if (opened.result == CommandResult::CannotOpen) {
        return {CommandResult::CannotOpen, cannotOpenText(opened.refusedDevice)};
    }
    return {CommandResult::NotFound, getString("NO_DEVICE")};
}

} // namespace

CommandOutcome withLoggerLink(CommandEnv env, NoLinkBox box,
                              const std::function<CommandOutcome(LinkKind)>& sequence) {
    const OpenedLink opened = openLoggerLink(env.link, env.trace);
    if (opened.open()) {
        return sequence(opened.kind);
    }
    if (box == NoLinkBox::Always ||
        (box == NoLinkBox::WhenCannotOpen && opened.result == CommandResult::CannotOpen)) {
        showNoLink(env.dialogs, opened);
    }
    return noLinkOutcome(opened);
}
