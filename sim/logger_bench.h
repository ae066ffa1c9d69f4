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
//     LoggerBench bench;
//     SimulatedLogger& logger = bench.plugHid();
//     ConnectionManager manager(bench.hid(), bench.serial(), bench.clock(), trace);
class LoggerBench {
  public:
    LoggerBench() = default;
    LoggerBench(const LoggerBench&) = delete;
    LoggerBench& operator=(const LoggerBench&) = delete;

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
