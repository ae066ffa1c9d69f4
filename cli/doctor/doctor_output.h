#pragma once

#include "cli/doctor/doctor_report.h"

#include <QTextStream>

// The findings as short aligned text: that the loggers are simulated when they are, one line
// per node with the reasons below it, the state of the udev rule and of the dialout
// membership, then the fixes.
void writeDoctorText(const DoctorReport& report, QTextStream& out);

// The findings as one JSON object: {"simulated","devices":[{"kind","node","usbIds","canOpen",
// "owner","group","mode","reasons","fixes"}],"udevRuleInstalled","inDialout","fixes"}. Owner,
// group and mode are empty texts for a node that does not exist.
void writeDoctorJson(const DoctorReport& report, QTextStream& out);
