#pragma once

#include "seams/clock.h"

class VirtualClock;

// The simulator's virtual clock paced by the real one: every wait really waits and then moves
// virtual time by as much, so simulated loggers answer at the moments real ones would, and
// virtual time starts at the computer's own time.
class PacedClock final : public Clock {
  public:
    explicit PacedClock(VirtualClock& simulation);

    QDateTime nowUtc() const override;
    QDateTime nowLocal() const override;
    void sleep(std::chrono::milliseconds duration) override;

  private:
    VirtualClock& simulation_;
};
