#pragma once

#include "link/logger_candidates.h"

#include <QString>

// How both front ends name a listed logger to people: the window's logger question and
// `kelvane-cli list` give the same words. "SIM0002 — HID, sim-hid-1", "QV2025A — serial,
// COM3"; a HID interface path of Windows ("\\?\hid#vid_464d&pid_0402#…") says only "HID (USB)";
// "(no device ID) — HID, hidraw3" for a logger whose device ID was not read. The words are
// translated where a translator is installed (the window); the command line's stay English.

// The port or the short device name: a HID node's file name ("hidraw3"), a simulated
// device's path ("sim-hid-1"), "USB" for a Windows interface path, a serial port's name
// ("COM3", "ttyACM0").
QString loggerShortName(const LoggerCandidate& logger);

// The logger's name with `deviceId` (none: not read).
QString loggerName(const LoggerCandidate& logger, const QString& deviceId);
