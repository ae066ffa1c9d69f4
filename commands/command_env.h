#pragma once

#include "commands/command_outcome.h"

#include <QString>
#include <functional>

class Clock;
class ConnectionManager;
class Trace;

// What a read tells its front end while it runs: the fields that go straight to the screen as
// soon as their replies come, and a zone code the zone table does not hold.
struct ReadEvent {
    enum class Kind {
        DeviceId,    // `text`: the device ID
        DeviceTime,  // `text`: the logger's clock as the Device Time field shows it
        StartTime,   // `text`: the start time as the Start Time entry shows it
        UnknownZone, // `text`: the zone code as the logger sent it
    };
    Kind kind;
    QString text;
};

// What every logger command works with: the connection manager that finds and holds the one
// open link, the clock for every wait, the trace, and the few things a command may need of
// its front end while it runs. Each of these may be left unset.
struct CommandEnv {
    ConnectionManager& link;
    Clock& clock;
    Trace& trace;
    // Asked while no clock string can be built for the record's zone: true to try again.
    // Unset, the answer is no.
    std::function<bool()> retryClockString{};
    // The events of a read (ReadEvent).
    std::function<void(const ReadEvent&)> readProgress{};
    // The command's ending, told at the point where its front end shows it: while the link is
    // still open, except for a write over HID that ran to its end, which tells it once the link
    // is closed. A command gives the same ending as its result.
    std::function<void(const CommandOutcome&)> ended{};
    // Asked before each command of a write: true stops the write there.
    std::function<bool()> stopNow{};
};
