#pragma once

#include "protocol/at_commands.h"

#include <QString>
#include <vector>

// How a logger command ended, for a front end that needs more than the boxes it has shown.
enum class CommandResult {
    Done,         // the command ran to its end and the logger answered as it must
    NotFound,     // no logger was found
    CannotOpen,   // a logger was listed but the platform refused to open it
    Failed,       // the logger refused, did not answer, or the link failed
    Declined,     // the user declined to go on (no clock string)
    InvalidInput, // the settings cannot be sent; nothing was sent
    Interrupted,  // a write stopped on request before its end (CommandEnv::stopNow)
};

struct CommandOutcome {
    CommandResult result = CommandResult::Done;
    // What went wrong, in words fit for the trace or a message on standard error.
    QString detail;
    // A write: the commands it had sent when it ended, and all it would have sent, in order.
    // A write that ends part-way leaves on the logger what it had sent.
    std::vector<Command> commandsSent{};
    std::vector<Command> commandsPlanned{};

    bool done() const { return result == CommandResult::Done; }
};
