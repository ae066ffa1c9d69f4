#pragma once

#include "seams/clock.h"

#include <future>
#include <type_traits>
#include <utility>

// Runs `work` on a thread of its own that takes part in `clock`'s waits beside the other
// threads started so, from now until the thread ends (see Clock::threadStarts); its result
// comes through the future. Threads meant to start together are started under one ClockHold.
template <typename Work>
std::future<std::invoke_result_t<Work&>> startOnClock(Clock& clock, Work work) {
    clock.threadStarts();
    try {
        return std::async(std::launch::async, [&clock, work = std::move(work)]() mutable {
            struct Ends {
                Clock& clock;
                ~Ends() { clock.threadEnds(); }
            } const ends{clock};
            clock.threadRuns();
            return work();
        });
    } catch (...) {
        clock.threadEnds(); // the thread never started
        throw;
    }
}

// Holds `clock`'s time still while it lives, as a thread that takes part and runs: the threads
// of one batch, started under it, all start at the same moment, none of them waiting ahead of
// one started after it.
class ClockHold {
  public:
    explicit ClockHold(Clock& clock) : clock_(clock) { clock_.threadStarts(); }
    ~ClockHold() { clock_.threadEnds(); }
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

  private:
    Clock& clock_;
};
