/*
 * Examines simulated loggers by trying them: each candidate is opened and closed through the
 * platform object passed in, and the outcome becomes a finding. The steps share one convention:
 * refusalOf gives a reason text, and examined takes an empty text to mean that the logger opened.
 * HID findings come before serial ones in the report.
 */
#include "cli/doctor/simulated_examination.h"

#include "cli/doctor/doctor_usb_scan.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"
#include "link/logger_ids.h"

#include <algorithm>

namespace {

const QString notOpened = QStringLiteral("the simulation did not open it");

// Why the simulation did not open a logger, as its reason; empty when `opens` gave true.
template <typename Opens> QString refusalOf(Opens opens) {
    try {
        // Only a LinkError becomes a reason; another exception passes through to the caller.
        return opens() ? QString() : notOpened;
    } catch (const LinkError& error) {
        const QString cause = QString::fromStdString(error.what());
        // An error without a message still gives the general sentence, for an empty text would
        // count as opened.
        return cause.isEmpty() ? notOpened : notOpened + QStringLiteral(": ") + cause;
    }
}

// Derives canOpen from `refusal` alone, so a finding has a reason exactly when it cannot be
// opened. The attributes and fixes keep their empty defaults.
NodeFinding examined(LinkKind kind, const QString& node, const QString& usbIds,
                     const QString& refusal) {
    NodeFinding finding;
    finding.kind = kind;
    finding.node = node;
    finding.usbIds = usbIds;
    finding.canOpen = refusal.isEmpty();
    if (!finding.canOpen) {
        finding.reasons = {refusal};
    }
    return finding;
}

std::vector<NodeFinding> hidFindings(HidPlatform& hid) {
    std::vector<NodeFinding> findings;
    for (const HidIdPair& pair : kHidPairs) {
        for (const HidDeviceInfo& info : hid.enumerate(pair.vendorId, pair.productId)) {
            const QString refusal = refusalOf([&] {
                const std::unique_ptr<HidPort> port = hid.open(info);
                // A null port counts as a refusal. Closing leaves the pointer set, so the test
                // after it still tells whether the open worked.
                if (port) {
                    port->close();
                }
                return port != nullptr;
            });
            findings.push_back(examined(LinkKind::Hid, info.path, usbIdsText(pair), refusal));
        }
    }
    return findings;
}

std::vector<NodeFinding> serialFindings(SerialPlatform& serial) {
    std::vector<NodeFinding> findings;
    for (const SerialPortInfo& port : serial.ports()) {
        // Ports of other devices are passed over before any attempt to open them.
        if (!isLoggerPortDescription(port.description)) {
            continue;
        }
        const QString refusal = refusalOf([&] {
            const std::unique_ptr<SerialPort> opened =
                serial.open(port.name, kSerialBaudRate, kSerialReadTimeout, kSerialWriteTimeout);
            // Read before the close below, which would otherwise make every port look refused.
            // Unlike for HID, a port object alone is not enough: it must also say that it is open.
            const bool isOpen = opened && opened->isOpen();
            if (opened) {
                opened->close();
            }
            return isOpen;
        });
        findings.push_back(examined(LinkKind::Serial, port.name, {}, refusal));
    }
    return findings;
}

} // namespace

DoctorReport examineSimulatedLoggers(HidPlatform& hid, SerialPlatform& serial) {
    DoctorReport report;
    report.simulated = true;
    // The udev rule and the dialout group say nothing about simulated loggers, so their fields
    // keep the defaults.
    report.nodeAccessRules = false;
    report.devices = hidFindings(hid);
    std::vector<NodeFinding> ports = serialFindings(serial);
    report.devices.insert(report.devices.end(), ports.begin(), ports.end());
    return report;
}
