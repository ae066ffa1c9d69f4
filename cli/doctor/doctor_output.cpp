#include "cli/doctor/doctor_output.h"

#include "cli/doctor/doctor_usb_scan.h"
#include "cli/exit_codes.h"
#include "cli/json_output.h"
#include "seams/printable_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

QString nodeText(const NodeFinding& finding) {
    return finding.node.isEmpty() ? QStringLiteral("(no node)") : printableText(finding.node);
}

QString usbIdsColumn(const NodeFinding& finding) {
    return finding.usbIds.isEmpty() ? QStringLiteral("-") : printableText(finding.usbIds);
}

// Measures the text as it will be printed, "(no node)" included, so that the column fits. With
// "/dev/hidraw0" (12 characters) and "(no node)" (9) the width is 12, and the second gets three
// blanks.
qsizetype widestNode(const std::vector<NodeFinding>& findings) {
    qsizetype widest = 0;
    for (const NodeFinding& finding : findings) {
        widest = std::max(widest, nodeText(finding).size());
    }
    return widest;
}

QString stateText(const NodeFinding& finding) {
    QString state = finding.canOpen ? QStringLiteral("can open") : QStringLiteral("cannot open");
    // Without attributes the state stands alone; with them it reads, for example, "cannot open
    // (owner root, group root, mode 0600)".
    if (finding.attributes) {
        state += QStringLiteral(" (owner %1, group %2, mode %3)")
                     .arg(printableText(finding.attributes->owner),
                          printableText(finding.attributes->group),
                          printableText(finding.attributes->mode));
    }
    return state;
}

void writeSimulated(const DoctorReport& report, QTextStream& out) {
    if (report.simulated) {
        out << "The loggers are simulated (--simulate): this computer's USB devices and serial "
               "ports are not examined.\n";
    }
}

void writeDevices(const DoctorReport& report, QTextStream& out) {
    if (report.devices.empty()) {
        // An empty list means something else under simulation: no hardware was looked at, so the
        // message about USB IDs and serial ports would be misleading.
        if (report.simulated) {
            out << "No simulated logger is attached yet.\n";
            return;
        }
        out << "No USB device with the logger's IDs ("
            << loggerUsbIdsTexts().join(QStringLiteral(" or "))
            << ") is attached, and no serial port names a logger.\n";
        return;
    }
    const qsizetype nodeWidth = widestNode(report.devices);
    out << (report.simulated ? "Simulated loggers:\n" : "Logger nodes:\n");
    for (const NodeFinding& finding : report.devices) {
        // leftJustified pads but does not cut, so a longer kind or ID text shifts the rest of its
        // line and stays complete.
        out << "  " << linkName(finding.kind).leftJustified(7) << ' '
            << nodeText(finding).leftJustified(nodeWidth) << "  "
            << usbIdsColumn(finding).leftJustified(9) << "  " << stateText(finding) << '\n';
        for (const QString& reason : finding.reasons) {
            out << "      - " << printableText(reason) << '\n';
        }
    }
}

void writeSystemState(const DoctorReport& report, QTextStream& out) {
    // The udev rule and the dialout group are reported only where the report says such rules
    // govern the nodes; writeDoctorJson leaves out its two keys on the same condition.
    if (!report.nodeAccessRules) {
        return;
    }
    out << "udev rule:  "
        << (report.udevRuleInstalled() ? report.udevRulePath : QStringLiteral("not installed"))
        << '\n';
    out << "dialout:    "
        << (report.inDialout ? QStringLiteral("this user is a member")
                             : QStringLiteral("this user is not a member"))
        << '\n';
}

void writeFixes(const DoctorReport& report, QTextStream& out) {
    if (report.fixes.isEmpty()) {
        out << "Nothing to fix.\n";
        return;
    }
    out << "To fix:\n";
    for (const QString& fix : report.fixes) {
        out << "  " << fix << '\n';
    }
}

QJsonObject deviceJson(const NodeFinding& finding) {
    // Missing attributes become empty strings, so a device object has the same keys whether or not
    // its node exists.
    const NodeAttributes attributes = finding.attributes.value_or(NodeAttributes{});
    return {{QStringLiteral("kind"), linkName(finding.kind)},
            {QStringLiteral("node"), finding.node},
            {QStringLiteral("usbIds"), finding.usbIds},
            {QStringLiteral("canOpen"), finding.canOpen},
            {QStringLiteral("owner"), attributes.owner},
            {QStringLiteral("group"), attributes.group},
            {QStringLiteral("mode"), attributes.mode},
            {QStringLiteral("reasons"), QJsonArray::fromStringList(finding.reasons)},
            {QStringLiteral("fixes"), QJsonArray::fromStringList(finding.fixes)}};
}

} // namespace

void writeDoctorText(const DoctorReport& report, QTextStream& out) {
    writeSimulated(report, out);
    writeDevices(report, out);
    writeSystemState(report, out);
    writeFixes(report, out);
}

void writeDoctorJson(const DoctorReport& report, QTextStream& out) {
    QJsonArray devices;
    for (const NodeFinding& finding : report.devices) {
        devices.append(deviceJson(finding));
    }
    // This is the function that also gives the exit code of the run, so the JSON and the process
    // agree on success or failure.
    const int exitCode = doctorExitCode(report);
    QJsonObject root = jsonHead(QStringLiteral("doctor"), exitCode == ExitDone);
    if (exitCode != ExitDone) {
        // The error is present only on failure. Any failing code other than ExitNotFound gets the
        // second message, which takes for granted that a logger was found.
        root.insert(QStringLiteral("error"),
                    errorJson(failureKindForExit(exitCode), exitCode,
                              exitCode == ExitNotFound
                                  ? QStringLiteral("no logger found")
                                  : QStringLiteral("a logger is attached but none of its "
                                                   "nodes can be opened by this user")));
    }
    // These keys are written on failure too, so a reader still gets the devices and fixes beside
    // the error. The order of the inserts does not matter, as QJsonObject keeps its keys sorted.
    root.insert(QStringLiteral("simulated"), report.simulated);
    root.insert(QStringLiteral("devices"), devices);
    root.insert(QStringLiteral("fixes"), QJsonArray::fromStringList(report.fixes));
    if (report.nodeAccessRules) {
        root.insert(QStringLiteral("udevRuleInstalled"), report.udevRuleInstalled());
        root.insert(QStringLiteral("inDialout"), report.inDialout);
    }
    out << jsonText(root);
}
