#pragma once

#include "link/hid_platform.h"
#include "link/logger_ids.h"
#include "sim/simulated_logger.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

struct SimulatedHidOptions {
    bool hasOutputReport = true;
    // Listed, but open raises HidPlatformError, as for a device node the user may not open.
    bool failsToOpen = false;
    QString path{}; // the path the device is listed under; "sim-hid-<n>" when empty
};

// HID devices made of simulated loggers. Each reply becomes input reports of 62 bytes
// (report ID 0, then up to 61 bytes of text, zero-filled; a longer reply is split over
// several reports), handed to the input handler on a thread of the port's own while the
// virtual clock runs the reply's event; the clock's wait returns once the handler is done.
class SimulatedHidPlatform final : public HidPlatform {
  public:
    // Attaches a logger under these IDs; loggers are listed in the order attached.
    void attach(std::shared_ptr<SimulatedLogger> logger, HidIdPair ids,
                SimulatedHidOptions options = {});

    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidPort> open(const HidDeviceInfo& info) override;

    // How often the platform was asked to list and to open devices.
    int enumerateCount() const { return enumerateCount_.load(); }
    int openCount() const { return openCount_.load(); }

  private:
    struct Device {
        std::shared_ptr<SimulatedLogger> logger;
        HidIdPair ids;
        SimulatedHidOptions options;
        QString path;
    };

    // Loggers handled on threads of their own list and open devices at once.
    mutable std::mutex mutex_;
    std::vector<Device> devices_; // guarded by mutex_
    std::atomic<int> enumerateCount_{0};
    std::atomic<int> openCount_{0};
};
