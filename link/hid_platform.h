#pragma once

#include "link/link_error.h"
#include "link/link_timings.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One output report as it goes to the device (kHidReportSize bytes).
using HidReport = std::array<std::uint8_t, kHidReportSize>;

// A failure that the HID platform raises while opening or querying a device it has listed.
class HidPlatformError : public LinkError {
  public:
    using LinkError::LinkError;
};

// What the platform tells about one listed device before it is opened.
struct HidDeviceInfo {
    QString path; // how the platform opens it
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    QString manufacturer;
    QString product;
    QString serialNumber;
};

// One opened HID device.
class HidPort {
  public:
    // Called with the bytes of one input report, report ID first.
    using InputHandler = std::function<void(const QByteArray& report)>;

    virtual ~HidPort() = default;

    // Whether the device takes the one unnumbered output report the logger uses.
    virtual bool hasOutputReport() const = 0;
    // Sends one output report; returns what the platform's send gives (bytes sent, or a
    // negative number when the send failed). The platform's own result, as its C interface
    // gives it: the channel (hidDevice::write) turns a failed send into LinkFailure.
    virtual int send(const HidReport& report) = 0;
    // Registers the handler for input reports. The platform calls it on a thread of its
    // own, from now until `close`. Reports that arrived before are not delivered.
    virtual void setInputHandler(InputHandler handler) = 0;
    // Ends input delivery (waiting for a handler call in progress) and closes the device.
    // Closing twice does nothing.
    virtual void close() = 0;
    // A text form of the device for the trace.
    virtual QString describe() const = 0;
};

// The computer's HID devices.
class HidPlatform {
  public:
    virtual ~HidPlatform() = default;

    // Every device with these IDs, in the platform's order.
    virtual std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId,
                                                 std::uint16_t productId) = 0;
    // Opens a listed device for reading and writing; raises HidPlatformError on failure.
    virtual std::unique_ptr<HidPort> open(const HidDeviceInfo& info) = 0;
};
