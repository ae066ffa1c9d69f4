#pragma once

#include "link/link_kind.h"
#include "protocol/at_commands.h"

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

// How a logger command ended. A command shows nothing: it gives its ending with what the
// ending concerns, and each front end says it in its own way (the window with its boxes, the
// command-line tool with words and an exit code).
enum class Ending {
    Done,          // ran to its end, and the logger answered as it must
    NoLogger,      // no logger was found
    CannotOpen,    // a logger was listed, but the platform refused to open it (`device`)
    Refused,       // the logger reported an error for `command`
    NoReply,       // no reply of its own to `command` within `waited`
    UnusableReply, // the reply to `command` could not be used (`detail` says why)
    LinkLost,      // the link failed while the command talked to the logger (`detail`)
    InvalidInput,  // a setting cannot be sent (`field`, and `detail` its rule); nothing was sent
    Declined,      // the user declined to go on (the clock question); nothing was sent
    Interrupted,   // stopped on request before its next command or search pass, or while a
                   // serial port waited (stopNow)
    NotRecorded,   // the audit trail could not record the change (`detail`: the store and the
                   // cause); nothing was sent
};

struct CommandOutcome {
    Ending ending = Ending::Done;
    // The link the command talked over, once one was open.
    std::optional<LinkKind> link{};
    // Refused, NoReply, UnusableReply: the command whose reply decided it.
    std::optional<Command> command{};
    // NoReply: how long the step waited for the reply, from its command on.
    std::chrono::milliseconds waited{0};
    // CannotOpen: the node or port the platform refused, and the platform's words for why.
    QString device{};
    QString deviceRefusal{};
    // InvalidInput: the settings-record field that cannot be sent.
    QString field{};
    // The cause in words, fit for the trace.
    QString detail{};
    // A write: the commands it had sent when it ended, and all it would have sent, in order.
    // A write that ends part-way leaves on the logger what it had sent.
    std::vector<Command> commandsSent{};
    std::vector<Command> commandsPlanned{};
    // A command that changed the logger and whose audit record could not be ended: the store
    // and the cause. Empty when it was ended, or nothing recorded it.
    QString recordNotEnded{};

    bool done() const { return ending == Ending::Done; }
};

// Endings with what they concern.
CommandOutcome refusedEnding(Command command);
CommandOutcome noReplyEnding(Command command, std::chrono::milliseconds waited);
CommandOutcome unusableReplyEnding(Command command, const QString& why);
CommandOutcome linkLostEnding(const QString& what);
CommandOutcome invalidInputEnding(const QString& field, const QString& rule);

// The ending in words fit for the trace: "the logger refused SETTIME:", "no reply to GETSN:
// within 1.2 s", "cannot open sim-hid-0", ...
QString endingText(const CommandOutcome& outcome);
