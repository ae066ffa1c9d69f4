#pragma once

#include "backend/device_backend.h"
#include "cli/cli_io.h"
#include "commands/command_outcome.h"
#include "link/logger_candidates.h"

#include <QString>
#include <optional>
#include <vector>

class Trace;

// What every command of the tool works with during one run.
struct CliRun {
    CliIo io;
    DeviceBackend& backend;
    Trace& trace;
    bool json = false;
    bool progress = false;  // step lines on standard error
    QString auditDatabase;  // --audit-db, empty when not given
    QString reason;         // --reason, empty when not given
    bool simulated = false; // --simulate: the backend's loggers are simulated ones
    // --audit-db-password-file, empty when not given: the file that holds the PostgreSQL
    // store's password ("-": standard input).
    QString auditDbPasswordFile = {};

    // "step 2 of 3: writing SIM0001" on standard error, when progress is on; control
    // characters in `what` (a device ID, a path) written out.
    void step(int number, int count, const QString& what) const;
};

// "1 logger", "2 loggers".
QString loggerCount(int count);

// The exit code for how a logger command ended.
int exitCodeFor(const CommandOutcome& outcome);

// Why a logger command failed, in one line with its cause and, where there is one, its fix:
// "the logger refused SETTIME:", "no reply to GETSN: within 1.2 s", "cannot open
// /dev/hidraw3: Permission denied; run kelvane-cli doctor".
QString failureText(const CommandOutcome& outcome);

// Prints why a logger command failed on standard error, after the logger's path; gives the
// command's exit code.
class LoggerSession;
int reportFailure(const CliRun& run, const LoggerSession& session, const CommandOutcome& outcome);

// The loggers the command works on. `selector` is a list index, a device path or port name,
// or a device ID (matched after asking every logger for its ID); no selector takes the one
// attached logger. Gives the exit code instead when nothing or more than one logger matches,
// having said so on standard error.
struct Selection {
    std::vector<LoggerCandidate> loggers;
    int exitCode = 0;
};
Selection selectLoggers(const CliRun& run, const std::optional<QString>& selector, bool all);

// Asks the candidate for its device ID; empty when it did not answer.
QString identify(const CliRun& run, const LoggerCandidate& candidate);
