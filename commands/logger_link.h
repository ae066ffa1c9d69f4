#pragma once

#include "commands/command_env.h"
#include "commands/command_outcome.h"
#include "link/link_kind.h"

#include <QStringList>
#include <functional>

// The start every logger command shares, and the one place where a command chooses between
// HID and serial: searches for the logger, opens its link, traces the link found and, over HID,
// registers the channel's input handler before any command is sent; then runs `sequence` on
// the link that opened and marks its outcome with that link. When none opened, tells the
// front end (CommandEnv::ended) and gives NoLogger, or CannotOpen with the node or port the
// platform refused and its reason.
CommandOutcome withLoggerLink(CommandEnv env,
                              const std::function<CommandOutcome(LinkKind)>& sequence);

// In which order a command ends: most tell their ending while the link is still open.
enum class EndOrder { TellThenClose, CloseThenTell };

// Ends a command that has its link open: traces a failure, tells the front end the ending
// (which names the link it used) and closes the link, in `order`; gives the ending. A serial
// command that lost its link or its reply after a stop was asked ends Interrupted.
CommandOutcome endCommand(CommandEnv env, CommandOutcome outcome,
                          EndOrder order = EndOrder::TellThenClose);

// Ends a command that may have changed the logger as endCommand does, ending its audit record
// (CommandEnv::recordChange) with the texts of the commands `sent` before the ending is told.
CommandOutcome endChangingCommand(CommandEnv env, CommandOutcome outcome, const QStringList& sent,
                                  EndOrder order = EndOrder::TellThenClose);
