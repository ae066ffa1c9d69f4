#pragma once

#include "cli/doctor/doctor_report.h"
#include "link/hid_platform.h"
#include "link/serial_platform.h"

// The simulated loggers of --simulate, examined alike on every platform: each HID device that
// `hid` lists under one of the logger's ID pairs and each serial port of `serial` with a
// logger's description, opened and closed again as a command opens it. A simulated logger has
// no device node, owner or mode, and nothing of this computer's USB devices or serial ports is
// looked at. The report says that the loggers are simulated.
DoctorReport examineSimulatedLoggers(HidPlatform& hid, SerialPlatform& serial);
