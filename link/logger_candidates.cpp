/*
 * Builds one numbered list of possible loggers from a HID and a serial platform, and narrows
 * either platform to a single device or port. listCandidates queries HID once for each ID pair,
 * then filters the serial ports by description, leaving deviceId empty. The two wrappers hold
 * their base platform by reference, so it must outlive them. They filter its listing anew on each
 * call, so a changed selection counts from the next listing.
 */
#include "link/logger_candidates.h"

#include "link/connection_manager.h"
#include "link/logger_ids.h"

#include <algorithm>

namespace {

QString idPairText(const HidIdPair& pair) {
    // Zeros pad each ID to four hex digits: 1026 gives "0402", not "402".
    return QStringLiteral("%1:%2")
        .arg(pair.vendorId, 4, 16, QLatin1Char('0'))
        .arg(pair.productId, 4, 16, QLatin1Char('0'));
}

} // namespace

std::vector<LoggerCandidate> listCandidates(HidPlatform& hid, SerialPlatform& serial) {
    std::vector<LoggerCandidate> candidates;
    for (const HidIdPair& pair : kHidPairs) {
        for (const HidDeviceInfo& info : hid.enumerate(pair.vendorId, pair.productId)) {
            // The size before the push is the new entry's index, so the numbering runs on across
            // both links: after two HID devices the first matching port gets 2.
            candidates.push_back({static_cast<int>(candidates.size()),
                                  LinkKind::Hid,
                                  info.path,
                                  idPairText(pair),
                                  {}});
        }
    }
    for (const SerialPortInfo& port : serial.ports()) {
        if (isLoggerPortDescription(port.description)) {
            candidates.push_back({static_cast<int>(candidates.size()),
                                  LinkKind::Serial,
                                  port.name,
                                  port.description,
                                  {}});
        }
    }
    return candidates;
}

std::vector<HidDeviceInfo> OneHidDevice::enumerate(std::uint16_t vendorId,
                                                   std::uint16_t productId) {
    std::vector<HidDeviceInfo> devices = base_.enumerate(vendorId, productId);
    // Without a path the list stays whole; with one, only an exact match is kept, and no match
    // gives an empty list.
    if (path_) {
        std::erase_if(devices, [this](const HidDeviceInfo& info) { return info.path != *path_; });
    }
    return devices;
}

std::vector<SerialPortInfo> OneSerialPort::ports() {
    std::vector<SerialPortInfo> ports = base_.ports();
    if (name_) {
        std::erase_if(ports, [this](const SerialPortInfo& port) { return port.name != *name_; });
    }
    return ports;
}
