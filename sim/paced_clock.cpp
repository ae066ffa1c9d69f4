/*
 * Keeps a VirtualClock in step with the steady clock: reading the time and sleeping both call
 * catchUp, which runs the simulation forward by its lag.
 */
#include "sim/paced_clock.h"

#include "sim/virtual_clock.h"

#include <thread>

PacedClock::PacedClock(VirtualClock& simulation)
    : simulation_(simulation), start_(std::chrono::steady_clock::now()) {
    simulation_.setNowUtc(QDateTime::currentDateTimeUtc());
}

QDateTime PacedClock::nowUtc() const {
    catchUp();
    return simulation_.nowUtc();
}

QDateTime PacedClock::nowLocal() const {
    return nowUtc().toLocalTime();
}

void PacedClock::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
    catchUp();
}

void PacedClock::catchUp() const {
    // Measuring and advancing under one lock keeps two threads from adding the same lag: at 500 ms
    // real and 300 ms virtual, the first adds 200.
    std::lock_guard lock(mutex_);
    const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    const std::chrono::milliseconds behind = real - simulation_.elapsed();
    if (behind.count() > 0) {
        simulation_.sleep(behind);
    }
}
