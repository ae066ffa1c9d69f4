#pragma once

#include <stdexcept>

// How the link layer reports failure: every failure it raises is a LinkError, whose text says
// in words fit for the trace what failed. A result that is no failure (nothing found, a device
// that takes no output report, a read that timed out empty) is a value, never an exception.
//
// Raised:
//   HidPlatformError (hid_platform.h)  a listed HID device that cannot be opened or queried
//   SerialPortError (serial_platform.h) a serial port that cannot be opened
//   HidCommandError (hid_framing.h)    a command that cannot travel in one output report
//   LinkFailure (below)                the open link failed while a command talked to the logger
// The search (ConnectionManager) and the channel's start (hidDevice::start) catch the two
// open failures and pass the device over; the others reach the command that talked.
class LinkError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The open link failed while a command talked to the logger: a report or bytes the device or
// port did not take, a link that is gone or of the wrong kind.
class LinkFailure : public LinkError {
  public:
    using LinkError::LinkError;
};
