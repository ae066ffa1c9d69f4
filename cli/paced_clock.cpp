/*
 * Keeps a virtual clock in step with real time by sleeping for real before advancing it; both time
 * readings come from the virtual clock.
 */
#include "cli/paced_clock.h"

#include "sim/virtual_clock.h"

#include <thread>

PacedClock::PacedClock(VirtualClock& simulation) : simulation_(simulation) {
    simulation_.setNowUtc(QDateTime::currentDateTimeUtc());
}

QDateTime PacedClock::nowUtc() const {
    return simulation_.nowUtc();
}

QDateTime PacedClock::nowLocal() const {
    return simulation_.nowUtc().toLocalTime();
}

void PacedClock::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
    simulation_.sleep(duration);
}
