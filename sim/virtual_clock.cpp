/*
 * Time moves only inside sleep(). With no thread taking part, the caller runs the due events
 * itself; otherwise a waiting thread that finds all participants waiting does it for everyone. The
 * mutex is recursive because events run while it is held and may call schedule() or read the time.
 */
#include "sim/virtual_clock.h"

#include <algorithm>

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
    std::unique_lock lock(mutex_);
    // Waits may remain after the last participant has ended, so the list must be empty too before
    // time can jump.
    if (takingPart_ == 0 && sleepers_.empty()) {
        advanceTo(now_ + duration);
        return;
    }
    // The list points to this object on the stack; that holds because the loop leaves only after
    // endEarliestWaits() has removed it.
    Sleeper self{now_ + duration, partThreads_.contains(std::this_thread::get_id())};
    sleepers_.push_back(&self);
    waitingParts_ += self.takesPart ? 1 : 0;
    while (!self.over) {
        if (waitingParts_ == takingPart_) {
            endEarliestWaits();
        } else {
            moved_.wait(lock);
        }
    }
}

void VirtualClock::threadStarts() {
    std::lock_guard lock(mutex_);
    ++takingPart_;
}

// Must be called on the participating thread itself, as its ID tells sleep() whose waits count.
void VirtualClock::threadRuns() {
    std::lock_guard lock(mutex_);
    partThreads_.insert(std::this_thread::get_id());
}

void VirtualClock::threadEnds() {
    std::lock_guard lock(mutex_);
    partThreads_.erase(std::this_thread::get_id());
    --takingPart_;
    // The waits held back by this thread may end now.
    moved_.notify_all();
}

std::chrono::milliseconds VirtualClock::elapsed() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::setNowUtc(const QDateTime& utc) {
    std::lock_guard lock(mutex_);
    // Moves the start instead of the elapsed time, so scheduled events keep their distance.
    startUtc_ = utc.addMSecs(-now_.count());
}

void VirtualClock::schedule(std::chrono::milliseconds delay, Event event) {
    std::lock_guard lock(mutex_);
    events_.emplace(now_ + delay, std::move(event));
}

void VirtualClock::advanceTo(std::chrono::milliseconds target) {
    // An event may schedule further events; take them one at a time.
    while (!events_.empty() && events_.begin()->first <= target) {
        // Taken out before it runs, so the event can add others freely.
        auto node = events_.extract(events_.begin());
        // An event that itself waits may have moved time past this one's due moment; time must not
        // go back.
        now_ = std::max(now_, node.key());
        node.mapped()();
    }
    now_ = std::max(now_, target);
}

// With waits ending at 50 and 80 ms, time stops at 50 and only the first ends; the other stays
// until all participants wait again.
void VirtualClock::endEarliestWaits() {
    const auto earliest =
        std::min_element(sleepers_.begin(), sleepers_.end(),
                         [](const Sleeper* a, const Sleeper* b) { return a->until < b->until; });
    advanceTo((*earliest)->until);
    // Each wait that is over counts as running from now on, before its thread has woken: no
    // time passes until it waits again.
    std::erase_if(sleepers_, [this](Sleeper* sleeper) {
        if (sleeper->until > now_) {
            return false;
        }
        sleeper->over = true;
        waitingParts_ -= sleeper->takesPart ? 1 : 0;
        return true;
    });
    moved_.notify_all();
}
