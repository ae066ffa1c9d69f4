#pragma once

#include "seams/clock.h"

#include <chrono>
#include <mutex>

class VirtualClock;

// The simulator's virtual clock held to the real one: virtual time starts at the computer's
// own time and, after every wait, stands as far from its start as real time does, so
// simulated loggers answer at the moments real ones would, however many threads wait at once.
// Reading the time catches up too, so the time goes on between waits.
class PacedClock final : public Clock {
  public:
    explicit PacedClock(VirtualClock& simulation);

    QDateTime nowUtc() const override;
    QDateTime nowLocal() const override;
    void sleep(std::chrono::milliseconds duration) override;

  private:
    // Runs the simulation's events up to the real time passed since the start.
    void catchUp() const;

    VirtualClock& simulation_;
    std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
};
