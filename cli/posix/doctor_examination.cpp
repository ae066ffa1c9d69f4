/*
 * Examines the logger devices under a system root and gathers the findings into one report.
 * examineLoggers first collects the user's name, groups and installed udev rule, because
 * checkAccess hands them to explainRefusal for each node that cannot be opened. The fixes are
 * collected last, from findings whose access has already been checked.
 */
#include "cli/doctor/doctor_examination.h"

#include "cli/doctor/doctor_fixes.h"
#include "cli/doctor/doctor_udev_rule.h"
#include "cli/doctor/doctor_usb_scan.h"
#include "link/connection_manager.h"

#include <QDir>
#include <algorithm>

namespace {

QString devicePath(const QString& sysRoot, const QString& name) {
    // The root is a parameter, so "/" and "ttyUSB0" give "/dev/ttyUSB0", while another root gives
    // a path below it.
    return QDir(sysRoot).filePath(QStringLiteral("dev/") + name);
}

NodeFinding findingOf(const QString& sysRoot, const LoggerNode& node) {
    NodeFinding finding;
    finding.kind = node.kind;
    // A logger without a node keeps an empty path; joining an empty name would yield the "dev/"
    // directory itself.
    finding.node = node.name.isEmpty() ? QString() : devicePath(sysRoot, node.name);
    finding.usbIds = node.usbIds;
    return finding;
}

bool isListed(const std::vector<NodeFinding>& findings, const QString& node) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const NodeFinding& finding) { return finding.node == node; });
}

// The logger's nodes that sysfs lists, then the serial ports with a logger's description
// that are not among them.
std::vector<NodeFinding> listLoggerNodes(const QString& sysRoot, SerialPlatform& serialPlatform) {
    std::vector<NodeFinding> findings;
    for (const LoggerNode& node : findLoggerUsbNodes(sysRoot)) {
        findings.push_back(findingOf(sysRoot, node));
    }
    for (const SerialPortInfo& port : serialPlatform.ports()) {
        // Both sides of the comparison are built by devicePath from the same root, so a port that
        // sysfs already gave is recognised by its full path and not reported twice.
        if (!isLoggerPortDescription(port.description) ||
            isListed(findings, devicePath(sysRoot, port.name))) {
            continue;
        }
        findings.push_back(findingOf(sysRoot, {.kind = LinkKind::Serial,
                                               .name = port.name,
                                               .usbIds = usbIdsOfTty(sysRoot, port.name)}));
    }
    return findings;
}

void checkAccess(NodeFinding& finding, const DeviceAccessProbe& probe,
                 const AccessContext& context) {
    if (!finding.node.isEmpty()) {
        finding.attributes = probe.attributes(finding.node);
        // A node whose attributes cannot be read counts as not openable, and canReadWrite is then
        // not asked.
        finding.canOpen = finding.attributes.has_value() && probe.canReadWrite(finding.node);
    }
    if (!finding.canOpen) {
        explainRefusal(finding, context);
    }
}

} // namespace

DoctorReport examineLoggers(const DoctorEnv& env, const DeviceAccessProbe& probe) {
    const QString& sysRoot = env.sysRoot;
    DoctorReport report;
    report.udevRulePath = findInstalledUdevRule(sysRoot);
    const AccessContext context{.userName = probe.userName(),
                                .userGroups = probe.userGroups(),
                                .udevRulePath = report.udevRulePath};
    report.inDialout = context.userGroups.contains(QStringLiteral("dialout"));
    report.devices = listLoggerNodes(sysRoot, env.serialPlatform);
    // Taken by reference, so that the access results land in report.devices, where collectFixes
    // reads them.
    for (NodeFinding& finding : report.devices) {
        checkAccess(finding, probe, context);
    }
    report.fixes = collectFixes(report.devices);
    return report;
}
