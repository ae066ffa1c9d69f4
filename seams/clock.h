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
};

// The computer's wall clock and real sleeps.
class SystemClock final : public Clock {
  public:
    QDateTime nowUtc() const override;
    QDateTime nowLocal() const override;
    void sleep(std::chrono::milliseconds duration) override;
};
