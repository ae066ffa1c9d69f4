/*
 * Finds the loggers on USB HID and on serial ports, tries to open each one and reports the results
 * with fixes. examineLoggers() makes its findings through examined(), which asks the probe. The
 * report's own fixes depend on the findings as a whole: check the cable when there are none, close
 * other programs when at least one did not open.
 */
#include "cli/doctor/doctor_examination.h"

#include "cli/doctor/doctor_usb_scan.h"
#include "link/connection_manager.h"
#include "link/logger_ids.h"

#include <algorithm>

namespace {

const QString closeOthers = QStringLiteral(
    "close the programs that may be using the logger (another copy of this tool), or unplug "
    "the logger and plug it in again");

// The IDs as Windows' Device Manager shows them: "VID_464D&PID_0402".
QString deviceManagerIds(const HidIdPair& pair) {
    // The numbers come out in lower-case hex; upper-casing the whole text leaves the VID_ and PID_
    // marks as they are.
    return QStringLiteral("VID_%1&PID_%2")
        .arg(pair.vendorId, 4, 16, QLatin1Char('0'))
        .arg(pair.productId, 4, 16, QLatin1Char('0'))
        .toUpper();
}

QString checkCable() {
    // Built from kHidPairs, so that the hint names the same IDs that examineLoggers() searches
    // for.
    QStringList ids;
    for (const HidIdPair& pair : kHidPairs) {
        ids.append(deviceManagerIds(pair));
    }
    return QStringLiteral("check the USB cable: Device Manager should show a HID device with %1")
        .arg(ids.join(QStringLiteral(" or ")));
}

// Windows gives no owners or modes: a device either opens or is held by another program.
NodeFinding examined(LinkKind kind, const QString& node, const QString& openPath,
                     const QString& usbIds, const DeviceAccessProbe& probe) {
    NodeFinding finding;
    finding.kind = kind;
    finding.node = node;
    finding.usbIds = usbIds;
    // The node is what the finding shows, openPath is what gets opened; for a serial port the two
    // can differ.
    finding.canOpen = probe.canReadWrite(openPath);
    if (!finding.canOpen) {
        finding.reasons = {QStringLiteral("Windows did not open it: another program may be "
                                          "using the logger")};
        finding.fixes = {closeOthers};
    }
    return finding;
}

} // namespace

DoctorReport examineLoggers(const DoctorEnv& env, const DeviceAccessProbe& probe) {
    DoctorReport report;
    report.nodeAccessRules = false;
    // Without a HID platform the serial ports are still examined.
    if (env.hidPlatform != nullptr) {
        for (const HidIdPair& pair : kHidPairs) {
            for (const HidDeviceInfo& info :
                 env.hidPlatform->enumerate(pair.vendorId, pair.productId)) {
                report.devices.push_back(
                    examined(LinkKind::Hid, info.path, info.path, usbIdsText(pair), probe));
            }
        }
    }
    for (const SerialPortInfo& port : env.serialPlatform.ports()) {
        // Ports with another description are not opened, so unrelated serial devices are left
        // alone.
        if (isLoggerPortDescription(port.description)) {
            // The location goes before the bare name, which CreateFileW does not open for COM10
            // and above.
            const QString openPath = port.location.isEmpty() ? port.name : port.location;
            report.devices.push_back(examined(LinkKind::Serial, port.name, openPath, {}, probe));
        }
    }
    // When devices were found and all of them opened, the report's fixes stay empty.
    if (report.devices.empty()) {
        report.fixes = {checkCable()};
    } else if (std::any_of(report.devices.begin(), report.devices.end(),
                           [](const NodeFinding& finding) { return !finding.canOpen; })) {
        report.fixes = {closeOthers};
    }
    return report;
}
