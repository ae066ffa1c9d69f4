#pragma once

#include "link/hid_device.h"
#include "link/hid_platform.h"
#include "link/link_kind.h"
#include "link/link_timings.h"
#include "link/logger_candidates.h"
#include "link/serial_platform.h"
#include "seams/clock.h"
#include "seams/trace.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Finds the logger and holds the one open link: first USB HID under the two known ID pairs,
// then the serial ports whose description names a USB CDC serial device. Every command opens
// its link with `openComPort` and ends it with `closeComPort`.
class ConnectionManager {
  public:
    // The search gives up when the pass counter exceeds this, after kSearchPasses passes (its
    // pauses are in link_timings.h).
    static constexpr int Maxretrytime = kSearchPasses - 1;

    // `lastPass` is the pass counter at which the search gives up: the window's search keeps
    // Maxretrytime (11 passes); a caller that has just listed the logger it wants may give up
    // sooner.
    ConnectionManager(HidPlatform& hidPlatform, SerialPlatform& serialPlatform, Clock& clock,
                      Trace& trace, int lastPass = Maxretrytime);

    // Searches up to 11 passes and opens the first logger found. True: `deviceType` is 2
    // (`hidDevice` started) or 1 (`ser` open). False: nothing opened, `deviceType` is 0.
    // A listed logger that the platform refuses to open (a HID device without access rights,
    // a serial port in use or without permission) is passed over like one that is missing:
    // the search goes on with the other devices, ports and passes. `stopNow`, when set, is
    // asked before each pass: true ends the search there with nothing opened; the serial port
    // it opens asks it too while it waits (SerialPort::stopWaitsWhen).
    bool openComPort(const std::function<bool()>& stopNow = {});
    // After an `openComPort` that gave false: the HID path or serial port (its device node
    // when the platform gives one, else its name) of a listed logger that the platform refused
    // to open in the last pass, the first such in search order; the empty text when no logger
    // was listed, so the caller can tell "found but cannot be opened" from "nothing found".
    // Empty after a search that opened a link.
    QString refusedDevice() const { return refusedDevice_; }
    // The platform's words for why refusedDevice could not be opened ("cannot open
    // /dev/hidraw3: Permission denied"); empty when it gave none.
    QString refusalReason() const { return refusalReason_; }
    // Closes the link that `deviceType` names; `deviceType` itself stays as it is.
    void closeComPort();
    // Starts the channel held in `hidDevice` and gives its `alive` flag.
    bool openHidDevice();

    // The loggers attached now, in the order the search meets them (listCandidates), whatever
    // searchOnly says.
    std::vector<LoggerCandidate> attachedLoggers();
    // The searches that follow see `logger` only (its HID path or its serial port), with their
    // passes and pauses as ever; given none, every device again.
    void searchOnly(const std::optional<LoggerCandidate>& logger);
    // The pass counter at which the searches that follow give up (the constructor's
    // `lastPass`).
    int lastPass() const { return lastPass_; }
    void giveUpAfterPass(int lastPass) { lastPass_ = lastPass; }

    LinkKind deviceType() const { return deviceType_; }
    // The open serial port, or null.
    SerialPort* ser() { return ser_.get(); }
    const SerialPort* ser() const { return ser_.get(); }
    // The channel the last search created, or null before the first search.
    ::hidDevice* hidDevice() { return hidDevice_.get(); }
    const ::hidDevice* hidDevice() const { return hidDevice_.get(); }

  private:
    bool tryHidPair(std::uint16_t vid, std::uint16_t pid);
    // Goes through the listed ports once; true when a candidate opened.
    bool trySerialPorts(const std::vector<SerialPortInfo>& ports);
    bool tryOpenSerialPort(const SerialPortInfo& port);
    void askForLogger();
    void noteRefused(const QString& device, const QString& reason);

    HidPlatform& allHid_;
    SerialPlatform& allSerial_;
    // What the search sees of them (searchOnly).
    OneHidDevice hidPlatform_;
    OneSerialPort serialPlatform_;
    Clock& clock_;
    Trace& trace_;
    int lastPass_;
    std::function<bool()> stopNow_; // the stop of the command whose search runs or last ran

    LinkKind deviceType_ = LinkKind::NoLink;
    QString refusedDevice_;
    QString refusalReason_;
    std::unique_ptr<SerialPort> ser_;
    std::unique_ptr<::hidDevice> hidDevice_;
};

// Whether a port description names a serial link to the logger.
bool isLoggerPortDescription(const QString& description);
