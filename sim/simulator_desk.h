#pragma once

#include "link/logger_ids.h"
#include "sim/simulated_hid_platform.h"
#include "sim/simulated_logger.h"
#include "sim/simulated_serial_platform.h"
#include "sim/virtual_clock.h"

#include <memory>
#include <vector>

// A desk with a virtual clock, the simulated HID and serial platforms, and loggers to plug in:
// what a test or a demo hands to the connection manager in place of the real platforms.
//
//     SimulatorDesk desk;
//     SimulatedLogger& logger = desk.plugHid();
//     ConnectionManager manager(desk.hid(), desk.serial(), desk.clock(), trace);
class SimulatorDesk {
  public:
    SimulatorDesk() = default;
    SimulatorDesk(const SimulatorDesk&) = delete;
    SimulatorDesk& operator=(const SimulatorDesk&) = delete;

    VirtualClock& clock() { return clock_; }
    SimulatedHidPlatform& hid() { return hid_; }
    SimulatedSerialPlatform& serial() { return serial_; }

    // A logger on USB HID under `ids`.
    SimulatedLogger& plugHid(HidIdPair ids = kFirstHidPair, LoggerState state = {},
                             SimulatedHidOptions options = {});
    // A logger behind a serial port with this name and description.
    SimulatedLogger& plugSerial(const QString& name = QStringLiteral("ttyACM0"),
                                const QString& description = QStringLiteral("USB Serial Device"),
                                LoggerState state = {}, SimulatedPortOptions options = {});
    // A serial port with nothing that answers behind it.
    void addPort(const QString& name, const QString& description,
                 SimulatedPortOptions options = {});

  private:
    SimulatedLogger& newLogger(LoggerState state);

    VirtualClock clock_;
    SimulatedHidPlatform hid_;
    SimulatedSerialPlatform serial_{clock_};
    std::vector<std::shared_ptr<SimulatedLogger>> loggers_;
};
