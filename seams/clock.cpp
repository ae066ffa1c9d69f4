/*
 * Answers the Clock interface from the computer itself; sleep blocks just the calling thread.
 */
#include "seams/clock.h"

#include <thread>

QDateTime SystemClock::nowUtc() const {
    return QDateTime::currentDateTimeUtc();
}

QDateTime SystemClock::nowLocal() const {
    return QDateTime::currentDateTime();
}

void SystemClock::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}
