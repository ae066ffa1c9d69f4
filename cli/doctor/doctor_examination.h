#pragma once

#include "cli/doctor/device_access_probe.h"
#include "cli/doctor/doctor_report.h"
#include "link/serial_platform.h"

#include <QString>

// Looks for the logger's USB devices and their nodes in sysfs below `sysRoot`, and for serial
// ports with a logger's description; checks whether each node can be opened and explains
// each that cannot.
DoctorReport examineLoggers(const QString& sysRoot, SerialPlatform& serialPlatform,
                            const DeviceAccessProbe& probe);
