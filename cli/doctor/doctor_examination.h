#pragma once

#include "cli/doctor/device_access_probe.h"
#include "cli/doctor/doctor.h"
#include "cli/doctor/doctor_report.h"

// Looks for the logger's devices and for serial ports with a logger's description, checks
// whether each can be opened and explains each that cannot. On Linux the devices are the USB
// devices and their nodes in sysfs below `env.sysRoot`, explained by their owners, modes, the
// udev rule and the dialout group; on Windows they are the HID interfaces that
// `env.hidPlatform` lists under either ID pair.
DoctorReport examineLoggers(const DoctorEnv& env, const DeviceAccessProbe& probe);
