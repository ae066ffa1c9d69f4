#pragma once

#include "commands/command_env.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"
#include "link/logger_candidates.h"

#include <functional>

class DeviceBackend;
class Trace;

// Everything one logger command needs to reach one chosen logger: a connection manager whose
// search sees that logger only. The command-line tool never asks a person: the clock question
// is answered no.
class LoggerSession {
  public:
    // The logger was listed just before, so the search gives it kListedLoggerSearchPasses
    // passes instead of the window's kSearchPasses.
    static constexpr int kLastPass = kListedLoggerSearchPasses - 1;

    LoggerSession(DeviceBackend& backend, const LoggerCandidate& candidate, Trace& trace);
    LoggerSession(const LoggerSession&) = delete;
    LoggerSession& operator=(const LoggerSession&) = delete;

    // `readProgress` gets the events of a read; `stopNow`, when set, is asked before each
    // command of a write (CommandEnv::stopNow); `progress` hears where the command stands.
    CommandEnv env(std::function<void(const ReadEvent&)> readProgress = {},
                   std::function<bool()> stopNow = {},
                   std::function<void(const CommandProgress&)> progress = {}) {
        return {.link = link_,
                .clock = clock_,
                .trace = trace_,
                .readProgress = std::move(readProgress),
                .stopNow = std::move(stopNow),
                .progress = std::move(progress)};
    }
    const LoggerCandidate& candidate() const { return candidate_; }

  private:
    LoggerCandidate candidate_;
    Clock& clock_;
    Trace& trace_;
    ConnectionManager link_;
};
