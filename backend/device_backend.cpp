#include "backend/device_backend.h"

#include "link/hidapi_platform.h"
#include "link/system_serial_platform.h"
#include "seams/clock.h"
#include "sim/paced_simulation.h"

#include <mutex>

namespace {

// The computer's platforms with their listing and opening done one at a time: loggers
// handled on threads of their own search and open at once, and neither hidapi's device
// listing nor Qt's port listing promises to be safe for that. Open devices are used by one
// thread each and need no lock.
class LockedHidPlatform final : public HidPlatform {
  public:
    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override {
        std::lock_guard lock(mutex_);
        return base_.enumerate(vendorId, productId);
    }
    std::unique_ptr<HidPort> open(const HidDeviceInfo& info) override {
        std::lock_guard lock(mutex_);
        return base_.open(info);
    }

  private:
    std::mutex mutex_;
    HidapiPlatform base_;
};

class LockedSerialPlatform final : public SerialPlatform {
  public:
    std::vector<SerialPortInfo> ports() override {
        std::lock_guard lock(mutex_);
        return base_.ports();
    }
    std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                     std::chrono::milliseconds readTimeout,
                                     std::chrono::milliseconds writeTimeout) override {
        std::lock_guard lock(mutex_);
        return base_.open(name, baudRate, readTimeout, writeTimeout);
    }

  private:
    std::mutex mutex_;
    SystemSerialPlatform base_;
};

class HardwareBackend final : public DeviceBackend {
  public:
    HidPlatform& hid() override { return hid_; }
    SerialPlatform& serial() override { return serial_; }
    Clock& clock() override { return clock_; }

  private:
    LockedHidPlatform hid_;
    LockedSerialPlatform serial_;
    SystemClock clock_;
};

class SimulatedBackend final : public DeviceBackend {
  public:
    SimulatedBackend(int count, std::optional<std::chrono::milliseconds> arrivalInterval)
        : simulation_(count, arrivalInterval) {}

    HidPlatform& hid() override { return simulation_.hid(); }
    SerialPlatform& serial() override { return simulation_.serial(); }
    Clock& clock() override { return simulation_.clock(); }

  private:
    PacedSimulation simulation_;
};

} // namespace

std::unique_ptr<DeviceBackend> makeBackend(const BackendRequest& request) {
    if (request.simulated) {
        return std::make_unique<SimulatedBackend>(*request.simulated, request.arrivalInterval);
    }
    return std::make_unique<HardwareBackend>();
}
