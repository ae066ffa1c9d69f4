// The virtual clock's waits on several threads that take part in them (one per logger, as
// write --all and the station start them): they pass side by side as on the computer's clock,
// and no time passes while one of the threads runs, however late the computer runs it.
#include "seams/clock_thread.h"
#include "sim/virtual_clock.h"

#include <future>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The moments, since the clock was made, at which each of `waits`' threads ended each of its
// waits; the threads start together.
std::vector<std::vector<std::chrono::milliseconds>>
wokenAt(VirtualClock& clock, const std::vector<std::vector<std::chrono::milliseconds>>& waits) {
    std::vector<std::future<std::vector<std::chrono::milliseconds>>> threads;
    {
        const ClockHold starting(clock);
        for (const std::vector<std::chrono::milliseconds>& own : waits) {
            threads.push_back(startOnClock(clock, [&clock, own] {
                std::vector<std::chrono::milliseconds> moments;
                for (const std::chrono::milliseconds wait : own) {
                    clock.sleep(wait);
                    moments.push_back(clock.elapsed());
                }
                return moments;
            }));
        }
    }
    std::vector<std::vector<std::chrono::milliseconds>> moments;
    for (auto& thread : threads) {
        moments.push_back(thread.get());
    }
    return moments;
}

TEST(VirtualClockThreads, WaitsOnSeveralThreadsPassSideBySide) {
    VirtualClock clock;
    const auto moments = wokenAt(clock, {{1000ms, 1000ms, 1000ms}, {200ms, 500ms}, {2500ms}});

    using Moments = std::vector<std::chrono::milliseconds>;
    EXPECT_EQ(moments[0], (Moments{1000ms, 2000ms, 3000ms}));
    EXPECT_EQ(moments[1], (Moments{200ms, 700ms}));
    EXPECT_EQ(moments[2], (Moments{2500ms}));
    EXPECT_EQ(clock.elapsed(), 3000ms);
}

TEST(VirtualClockThreads, EventsRunAtTheirMomentsBetweenTheThreadsWaits) {
    VirtualClock clock;
    std::vector<std::chrono::milliseconds> ran;
    clock.schedule(600ms, [&] { ran.push_back(clock.elapsed()); });
    clock.schedule(1500ms, [&] { ran.push_back(clock.elapsed()); });

    const auto moments = wokenAt(clock, {{500ms, 500ms}, {400ms, 400ms, 400ms}});

    EXPECT_EQ(ran, (std::vector<std::chrono::milliseconds>{600ms}));
    EXPECT_EQ(moments[0].back(), 1000ms);
    EXPECT_EQ(moments[1].back(), 1200ms);
    // With no thread taking part any more, a wait moves time on at once, as before.
    clock.sleep(300ms);
    EXPECT_EQ(ran, (std::vector<std::chrono::milliseconds>{600ms, 1500ms}));
}

// A thread that runs holds time still: another thread's wait cannot end meanwhile, and the
// running thread reads the same time before and after whatever it does.
TEST(VirtualClockThreads, NoTimePassesWhileAThreadThatTakesPartRuns) {
    VirtualClock clock;
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    std::future<std::chrono::milliseconds> running = startOnClock(clock, [&clock, released] {
        const std::chrono::milliseconds before = clock.elapsed();
        released.wait();
        return clock.elapsed() - before;
    });
    std::future<std::chrono::milliseconds> waiting = startOnClock(clock, [&clock] {
        clock.sleep(5s);
        return clock.elapsed();
    });
    // The wait cannot have ended while the first thread is held.
    EXPECT_EQ(waiting.wait_for(0ms), std::future_status::timeout);
    go.set_value();
    EXPECT_EQ(running.get(), 0ms);
    EXPECT_EQ(waiting.get(), 5s);
}

} // namespace
