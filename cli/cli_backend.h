#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class HidPlatform;
class SerialPlatform;

// The platforms and the clock that one run of the tool talks through: the computer's own, or
// simulated loggers.
class CliBackend {
  public:
    virtual ~CliBackend() = default;
    virtual HidPlatform& hid() = 0;
    virtual SerialPlatform& serial() = 0;
    virtual Clock& clock() = 0;
};

// Makes the backend of a run: the computer's USB HID and serial ports, or, with a count,
// that many simulated loggers.
using BackendFactory = std::function<std::unique_ptr<CliBackend>(std::optional<int> simulated)>;

// hidapi, Qt SerialPort and the system clock; or the project's simulator paced by the real
// clock, its loggers on USB HID with the device IDs SIM0001, SIM0002, ...
std::unique_ptr<CliBackend> makeBackend(std::optional<int> simulated);

// The device ID of the n-th simulated logger, counted from 1.
QString simulatedDeviceId(int n);
