#pragma once

#include "cli/doctor/device_access_probe.h"
#include "cli/doctor/doctor_usb_scan.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the doctor found about one node of a logger.
struct NodeFinding {
    LinkKind kind = LinkKind::Hid;
    QString node;   // the device node's path; empty for a USB device without a node
    QString usbIds; // "464d:0402"; empty for a serial port that sysfs places under no USB device
    bool canOpen = false;
    std::optional<NodeAttributes> attributes; // nothing when the node does not exist
    QStringList reasons;                      // why it cannot be opened; empty when it can
    QStringList fixes;                        // commands and steps that fix the reasons
};

// Everything the doctor found.
struct DoctorReport {
    bool simulated = false; // the loggers of --simulate, not this computer's devices
    std::vector<NodeFinding> devices;
    bool nodeAccessRules = true; // the udev rule and the dialout group apply (Linux)
    QString udevRulePath;        // where the logger's udev rule is installed; empty when it is not
    bool inDialout = false;
    QStringList fixes; // every node's fixes once each, in the order to carry them out

    bool udevRuleInstalled() const { return !udevRulePath.isEmpty(); }
};

// ExitDone when at least one logger node can be opened, ExitCannotOpen when a logger is there
// but none of its nodes opens, ExitNotFound when there is no logger.
int doctorExitCode(const DoctorReport& report);
