#pragma once

#include "sim/paced_clock.h"
#include "sim/simulator_desk.h"

#include <QString>
#include <chrono>
#include <optional>

// Simulated loggers on USB HID with the device IDs SIM0001, SIM0002, ..., answering at the
// moments real ones would: what the command-line tool (--simulate=N) and the window
// (KELVANE_SIMULATE=N) talk to in place of USB. With an arrival interval the n-th logger is
// plugged in n-1 intervals after the start (the first at once).
class PacedSimulation {
  public:
    static constexpr int kMaxLoggers = 64;

    explicit PacedSimulation(int count,
                             std::optional<std::chrono::milliseconds> arrivalInterval = {});
    PacedSimulation(const PacedSimulation&) = delete;
    PacedSimulation& operator=(const PacedSimulation&) = delete;

    HidPlatform& hid() { return bench_.hid(); }
    SerialPlatform& serial() { return bench_.serial(); }
    Clock& clock() { return clock_; }

  private:
    SimulatorDesk bench_;
    PacedClock clock_;
};

// The device ID of the n-th simulated logger, counted from 1.
QString simulatedDeviceId(int n);

// The count of simulated loggers that a KELVANE_SIMULATE value asks for: a whole number from 1
// to kMaxLoggers; no value for the empty text or anything else.
std::optional<int> simulatedLoggerCount(const QString& value);
