#pragma once

#include "link/hid_platform.h"
#include "link/link_kind.h"
#include "link/serial_platform.h"

#include <QString>
#include <optional>
#include <vector>

// One attached device that may be a logger: a HID device under one of the logger's ID pairs,
// or a serial port whose description names the logger's serial link.
struct LoggerCandidate {
    int index = 0; // position in the list, from 0
    LinkKind link = LinkKind::Hid;
    QString path;     // HID: the platform's path; serial: the port name
    QString detail;   // HID: the ID pair "464d:0402"; serial: the port's description
    QString deviceId; // once identified
};

// Every candidate, HID devices first (both ID pairs, in the search's order), then the serial
// ports.
std::vector<LoggerCandidate> listCandidates(HidPlatform& hid, SerialPlatform& serial);

// A HID platform that shows only the device at `path`, and a serial platform that shows only
// the port `name` (nothing for an empty name): a search over them finds that one logger.
// Without a path or name they show every device; `showOnly` changes what they show.
class OneHidDevice final : public HidPlatform {
  public:
    explicit OneHidDevice(HidPlatform& base, std::optional<QString> path = {})
        : base_(base), path_(std::move(path)) {}
    void showOnly(std::optional<QString> path) { path_ = std::move(path); }
    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidPort> open(const HidDeviceInfo& info) override { return base_.open(info); }

  private:
    HidPlatform& base_;
    std::optional<QString> path_;
};

class OneSerialPort final : public SerialPlatform {
  public:
    explicit OneSerialPort(SerialPlatform& base, std::optional<QString> name = {})
        : base_(base), name_(std::move(name)) {}
    void showOnly(std::optional<QString> name) { name_ = std::move(name); }
    std::vector<SerialPortInfo> ports() override;
    std::unique_ptr<SerialPort> open(const QString& name, int baudRate,
                                     std::chrono::milliseconds readTimeout,
                                     std::chrono::milliseconds writeTimeout) override {
        return base_.open(name, baudRate, readTimeout, writeTimeout);
    }

  private:
    SerialPlatform& base_;
    std::optional<QString> name_;
};
