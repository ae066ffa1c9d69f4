#pragma once

#include "seams/clock.h"

#include <QDateTime>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>

// A clock for tests and the simulator: time stands still until someone waits, and a wait
// moves time forward at once, running every event scheduled up to its end in time order.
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

    // Time passed since the clock was made.
    std::chrono::milliseconds elapsed() const;
    void setNowUtc(const QDateTime& utc);

    // Runs `event` once virtual time reaches now + `delay` (at once, on the next wait, for 0).
    void schedule(std::chrono::milliseconds delay, Event event);

  private:
    void advanceTo(std::chrono::milliseconds target);

    mutable std::recursive_mutex mutex_;
    QDateTime startUtc_;
    int localOffsetSeconds_;
    std::chrono::milliseconds now_{0};
    std::multimap<std::chrono::milliseconds, Event> events_;
};
