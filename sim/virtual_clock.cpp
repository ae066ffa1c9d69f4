#include "sim/virtual_clock.h"

VirtualClock::VirtualClock(QDateTime startUtc, int localOffsetSeconds)
    : startUtc_(std::move(startUtc)), localOffsetSeconds_(localOffsetSeconds) {}

QDateTime VirtualClock::nowUtc() const {
    std::lock_guard lock(mutex_);
    return startUtc_.addMSecs(now_.count());
}

QDateTime VirtualClock::nowLocal() const {
    std::lock_guard lock(mutex_);
    return startUtc_.addMSecs(now_.count()).toOffsetFromUtc(localOffsetSeconds_);
}

void VirtualClock::sleep(std::chrono::milliseconds duration) {
    std::lock_guard lock(mutex_);
    advanceTo(now_ + duration);
}

std::chrono::milliseconds VirtualClock::elapsed() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::setNowUtc(const QDateTime& utc) {
    std::lock_guard lock(mutex_);
    startUtc_ = utc.addMSecs(-now_.count());
}

void VirtualClock::schedule(std::chrono::milliseconds delay, Event event) {
    std::lock_guard lock(mutex_);
    events_.emplace(now_ + delay, std::move(event));
}

void VirtualClock::advanceTo(std::chrono::milliseconds target) {
    // An event may schedule further events; take them one at a time.
    while (!events_.empty() && events_.begin()->first <= target) {
        auto node = events_.extract(events_.begin());
        now_ = std::max(now_, node.key());
        node.mapped()();
    }
    now_ = std::max(now_, target);
}
