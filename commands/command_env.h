#pragma once

#include "commands/change_record.h"
#include "commands/command_outcome.h"

#include <QDateTime>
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
    QDateTime askedAt{}; // DeviceTime: the computer's UTC time when the clock was asked for
};

// Where a running command stands, for a front end that shows its progress: looking for the
// logger, its link just opened, or sending its `step`-th command of `steps` (the total as far
// as known at that point: a read learns from the logger's first replies which settings it has).
struct CommandProgress {
    enum class Stage { Searching, Found, Step };
    Stage stage = Stage::Searching;
    int step = 0;
    int steps = 0;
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
    // Asked before each pass of the search and before each command of a read or write: true
    // stops the command there (Interrupted), closing its link.
    std::function<bool()> stopNow{};
    // Where the command stands (CommandProgress), as it moves on.
    std::function<void(const CommandProgress&)> progress{};
    // The audit record of a command that changes the logger (a write, a maintenance command).
    ChangeRecorder recordChange{};

    // Whether the front end asks the command to stop now (stopNow, when set).
    bool stopAsked() const { return stopNow && stopNow(); }
    // Tells the front end where the command stands, when it listens (progress).
    void tellProgress(const CommandProgress& where) const {
        if (progress) {
            progress(where);
        }
    }
};
