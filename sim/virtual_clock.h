#pragma once

#include "seams/clock.h"

#include <QDateTime>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>

// A clock for tests and the simulator: time stands still until someone waits, and a wait
// moves time forward at once, running every event scheduled up to its end in time order.
//
// While threads take part in its waits (Clock::threadStarts, one per logger of write --all or
// the station), time stands still as long as any of them runs: a wait ends once every one of
// them waits, and then time moves on to the earliest end of the waits, so waits on several
// threads pass side by side as they would on the computer's clock, and however late the
// computer runs a thread, no time passes for it meanwhile. A thread that takes part must
// therefore wait on nothing else that needs time to pass.
class VirtualClock final : public Clock {
  public:
    using Event = std::function<void()>;

    // Starts at `startUtc`; local time is UTC moved by `localOffsetSeconds`.
    explicit VirtualClock(QDateTime startUtc = QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8),
                                                         Qt::UTC),
                          int localOffsetSeconds = 0);

    QDateTime nowUtc() const override;
    QDateTime nowLocal() const override;
    void sleep(std::chrono::milliseconds duration) override;

    void threadStarts() override;
    void threadRuns() override;
    void threadEnds() override;

    // Time passed since the clock was made.
    std::chrono::milliseconds elapsed() const;
    void setNowUtc(const QDateTime& utc);

    // Runs `event` once virtual time reaches now + `delay` (at once, on the next wait, for 0).
    void schedule(std::chrono::milliseconds delay, Event event);

  private:
    // A wait in progress while threads take part.
    struct Sleeper {
        std::chrono::milliseconds until;
        bool takesPart; // the waiting thread is one of those that take part
        bool over = false;
    };

    void advanceTo(std::chrono::milliseconds target);
    // Once every thread that takes part waits: moves time on to the earliest end of the waits
    // and ends every wait that is over.
    void endEarliestWaits();

    mutable std::recursive_mutex mutex_;
    QDateTime startUtc_;
    int localOffsetSeconds_;
    std::chrono::milliseconds now_{0};
    std::multimap<std::chrono::milliseconds, Event> events_;

    // The threads that take part, from their start to their end; those of them that run.
    int takingPart_ = 0;
    std::set<std::thread::id> partThreads_;
    int waitingParts_ = 0;
    std::list<Sleeper*> sleepers_;
    std::condition_variable_any moved_;
};
