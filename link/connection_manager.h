#pragma once

#include "link/hid_device.h"
#include "link/hid_platform.h"
#include "link/serial_platform.h"
#include "seams/clock.h"
#include "seams/trace.h"

#include <chrono>
#include <memory>

// Finds the logger and holds the one open link: first USB HID under the two known ID pairs,
// then the serial ports whose description names a USB CDC serial device. Every command opens
// its link with `openComPort` and ends it with `closeComPort`.
class ConnectionManager {
  public:
    // Transport kinds of `deviceType`.
    static constexpr int kNoLink = 0;
    static constexpr int kSerialLink = 1;
    static constexpr int kHidLink = 2;

    // The search gives up when the pass counter exceeds this, after 11 passes.
    static constexpr int Maxretrytime = 10;
    static constexpr std::chrono::milliseconds kPauseAfterHidOpen{1000};
    static constexpr std::chrono::milliseconds kPauseWithoutPorts{1000};
    static constexpr std::chrono::milliseconds kPauseAfterForeignPort{500};

    ConnectionManager(HidPlatform& hidPlatform, SerialPlatform& serialPlatform, Clock& clock,
                      Trace& trace);

    // Searches up to 11 passes and opens the first logger found. True: `deviceType` is 2
    // (`hidDevice` started) or 1 (`ser` open). False: nothing found, `deviceType` is 0.
    // A failure the HID platform raises while opening a listed device passes to the caller.
    bool openComPort();
    // Closes the link that `deviceType` names; `deviceType` itself stays as it is.
    void closeComPort();
    // Starts the channel held in `hidDevice` and gives its `alive` flag.
    bool openHidDevice();

    int deviceType() const { return deviceType_; }
    // The open serial port, or null.
    SerialPort* ser() const { return ser_.get(); }
    // The channel the last search created, or null before the first search.
    ::hidDevice* hidDevice() const { return hidDevice_.get(); }

  private:
    bool tryHidPair(std::uint16_t vid, std::uint16_t pid);
    // Goes through the listed ports once; true when a candidate opened.
    bool trySerialPorts(const std::vector<SerialPortInfo>& ports);
    bool tryOpenSerialPort(const SerialPortInfo& port);
    void askForLogger();

    HidPlatform& hidPlatform_;
    SerialPlatform& serialPlatform_;
    Clock& clock_;
    Trace& trace_;

    int deviceType_ = kNoLink;
    std::unique_ptr<SerialPort> ser_;
    std::unique_ptr<::hidDevice> hidDevice_;
};

// Whether a port description names a serial link to the logger.
bool isLoggerPortDescription(const QString& description);
