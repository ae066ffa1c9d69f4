#pragma once

#include <QString>
#include <chrono>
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

// What a run asks of its backend: the computer's own USB HID and serial ports, or that many
// simulated loggers, all attached at the start or arriving one after another.
struct BackendRequest {
    std::optional<int> simulated;
    std::optional<std::chrono::milliseconds> arrivalInterval;
};

using BackendFactory = std::function<std::unique_ptr<CliBackend>(const BackendRequest&)>;

// hidapi, Qt SerialPort and the system clock; or the project's simulator paced by the real
// clock, its loggers on USB HID with the device IDs SIM0001, SIM0002, ... With an arrival
// interval the n-th simulated logger is plugged in n intervals after the start (the first at
// once).
std::unique_ptr<CliBackend> makeBackend(const BackendRequest& request);

// The device ID of the n-th simulated logger, counted from 1.
QString simulatedDeviceId(int n);
