#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class HidPlatform;
class SerialPlatform;

// The platforms and the clock that one run of a front end talks through: the computer's own,
// or simulated loggers.
class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;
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

using BackendFactory = std::function<std::unique_ptr<DeviceBackend>(const BackendRequest&)>;

// hidapi, the serial ports and the system clock; or the project's simulated loggers paced by
// the real clock (sim/paced_simulation.h).
std::unique_ptr<DeviceBackend> makeBackend(const BackendRequest& request);
