#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"
#include "protocol/link_kind.h"

#include <functional>

// Which box a command shows when no link opened.
enum class NoLinkBox {
    Always,         // "No device detected..." when nothing was found, the access hint when a
                    // logger was found but could not be opened
    WhenCannotOpen, // only the access hint
    Never,
};

// The start every logger command shares, and the one place where a command chooses between
// HID and serial: searches for the logger, opens its link, traces the link found and, over HID,
// registers the channel's input handler before any command is sent; then runs `sequence` on
// the link that opened. When none opened, shows the box `box` calls for and gives NotFound
// ("No device detected...") or CannotOpen (the access hint naming the refused node or port).
CommandOutcome withLoggerLink(CommandEnv env, NoLinkBox box,
                              const std::function<CommandOutcome(LinkKind)>& sequence);
