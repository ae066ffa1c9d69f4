#pragma once

#include "cli/doctor/device_access_probe.h"
#include "link/hid_platform.h"
#include "link/serial_platform.h"

#include <QString>
#include <QTextStream>

// Where the doctor looks: on Linux sysfs, the device nodes and the udev rule folders below
// `sysRoot` (sysRoot + "sys/...", sysRoot + "dev/<name>", sysRoot + "etc/udev/rules.d", ...);
// on Windows the HID devices that `hidPlatform` lists; on both the serial ports that
// `serialPlatform` lists.
struct DoctorEnv {
    QString sysRoot = QStringLiteral("/");
    SerialPlatform& serialPlatform;
    HidPlatform* hidPlatform = nullptr; // none: no HID device is listed
};

// Tells why a logger is not found: lists every node of a USB device with the logger's IDs and
// every serial port with a logger's description, whether this user can open each and, when
// not, why and the commands that fix it; as text, or as one JSON object when `json`. Gives
// ExitDone (0) when a logger node can be opened, ExitCannotOpen (5) when a logger is there
// but none of its nodes opens, ExitNotFound (4) when there is none.
int runDoctor(const DoctorEnv& env, QTextStream& out, bool json);

// The same, with this process's access to the nodes told by `probe`.
int runDoctor(const DoctorEnv& env, const DeviceAccessProbe& probe, QTextStream& out, bool json);

// The doctor under --simulate, alike on every platform: says that the loggers are simulated,
// lists the simulated loggers that `hid` and `serial` give and whether each opens. Gives the
// exit codes of runDoctor (ExitDone when one opens).
int runSimulatedDoctor(HidPlatform& hid, SerialPlatform& serial, QTextStream& out, bool json);
