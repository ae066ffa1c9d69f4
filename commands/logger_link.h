#pragma once

#include "commands/command_outcome.h"
#include "protocol/link_kind.h"

#include <QString>

class ConnectionManager;
class Dialogs;
class Trace;

// The outcome of the search that every logger command starts with.
struct OpenedLink {
    CommandResult result = CommandResult::NotFound; // Done when a link is open
    LinkKind kind = LinkKind::Hid;                  // the open link, when there is one
    QString refusedDevice; // CannotOpen: the node or port the platform refused to open

    bool open() const { return result == CommandResult::Done; }
};

// Searches for the logger and opens its link: the one place where a command chooses between
// HID and serial. Traces the link found and, over HID, registers the channel's input handler
// before any command is sent.
OpenedLink openLoggerLink(ConnectionManager& link, Trace& trace);

// The text of the box for a logger that was listed but could not be opened.
QString cannotOpenText(const QString& device);

// Shows why no link opened: "No device detected..." when no logger was found, the access hint
// when one was found but could not be opened.
void showNoLink(Dialogs& dialogs, const OpenedLink& opened);

// The outcome of a command that ended before it could talk to the logger.
CommandOutcome noLinkOutcome(const OpenedLink& opened);
