#pragma once

#include <QDateTime>
#include <chrono>

// The program's only source of time and its only way to wait. Every fixed wait of the
// logger protocol goes through `sleep`, so tests can swap in a virtual clock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime nowUtc() const = 0;
    virtual QDateTime nowLocal() const = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;

    // The threads that wait on the clock side by side, one per logger (write --all, the
    // station), each take part in its waits from before the thread starts (threadStarts, on
    // the thread that starts it) until it ends (threadRuns first and threadEnds last, on the
    // thread itself; seams/clock_thread.h does all three). Time passes for all of them at
    // once: a virtual clock moves on only while every one of them waits, however the computer
    // schedules them. The computer's own clock has nothing to do.
    virtual void threadStarts() {}
    virtual void threadRuns() {}
    virtual void threadEnds() {}
};

// The computer's wall clock and real sleeps.
class SystemClock final : public Clock {
  public:
    QDateTime nowUtc() const override;
    QDateTime nowLocal() const override;
    void sleep(std::chrono::milliseconds duration) override;
};
