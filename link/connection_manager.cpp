/*
 * Searches for a logger and opens the first channel that works, HID before serial. openComPort
 * makes passes over the known HID id pairs and then over the serial ports with a fitting
 * description, until one opens, a stop is asked or the passes run out. Success sets deviceType_
 * together with hidDevice_ or ser_, and closeComPort goes by deviceType_ to close the right one.
 * Refusals met on the way are kept in refusedDevice_ and refusalReason_.
 */
#include "link/connection_manager.h"

#include "link/logger_ids.h"

#include <algorithm>

// One of the known texts anywhere in the description is enough; upper and lower case must agree.
bool isLoggerPortDescription(const QString& description) {
    return std::any_of(kSerialDescriptionTexts.begin(), kSerialDescriptionTexts.end(),
                       [&](const QString& text) { return description.contains(text); });
}

ConnectionManager::ConnectionManager(HidPlatform& hidPlatform, SerialPlatform& serialPlatform,
                                     Clock& clock, Trace& trace, int lastPass)
    : allHid_(hidPlatform), allSerial_(serialPlatform), hidPlatform_(hidPlatform),
      serialPlatform_(serialPlatform), clock_(clock), trace_(trace), lastPass_(lastPass) {}

std::vector<LoggerCandidate> ConnectionManager::attachedLoggers() {
    // Lists through allHid_ and allSerial_, while searchOnly narrows hidPlatform_ and
    // serialPlatform_.
    return listCandidates(allHid_, allSerial_);
}

void ConnectionManager::searchOnly(const std::optional<LoggerCandidate>& logger) {
    if (!logger) {
        // No value stands for no choice of logger and must not be mixed up with the empty name
        // used below.
        hidPlatform_.showOnly(std::nullopt);
        serialPlatform_.showOnly(std::nullopt);
        return;
    }
    // An empty name shows nothing: the other link's devices drop out of the search.
    hidPlatform_.showOnly(logger->link == LinkKind::Hid ? logger->path : QString());
    serialPlatform_.showOnly(logger->link == LinkKind::Serial ? logger->path : QString());
}

bool ConnectionManager::openComPort(const std::function<bool()>& stopNow) {
    ser_.reset();
    // Until a device opens there is no link, so closeComPort does nothing after a failed search.
    deviceType_ = LinkKind::NoLink;
    // Kept for tryOpenSerialPort, which hands it on to the port it opens.
    stopNow_ = stopNow;
    int retrytime = 0;
    while (true) {
        // Asked once per pass, before a device is touched; a stop asked during a pass does not
        // keep that pass from opening a logger.
        if (stopNow && stopNow()) {
            return false;
        }
        // Cleared for each pass, so after a search that used up its passes they tell of the last
        // one.
        refusedDevice_.clear();
        refusalReason_.clear();
        for (const HidIdPair& pair : kHidPairs) {
            if (tryHidPair(pair.vendorId, pair.productId)) {
                return true;
            }
        }
        const std::vector<SerialPortInfo> ports = serialPlatform_.ports();
        if (ports.empty()) {
            askForLogger();
            clock_.sleep(kPauseWithoutPorts);
        } else if (trySerialPorts(ports)) {
            return true;
        } else {
            askForLogger();
        }
        ++retrytime;
        // Checked after the pass, so lastPass_ is one less than the number of passes: with 3 the
        // fourth pass raises retrytime to 4 and ends the search. With 0 there is still one pass.
        if (retrytime > lastPass_) {
            return false;
        }
    }
}

void ConnectionManager::closeComPort() {
    if (deviceType_ == LinkKind::Serial) {
        if (ser_ && ser_->isOpen()) {
            ser_->close();
            ser_.reset();
        }
    } else if (deviceType_ == LinkKind::Hid) {
        // The channel is stopped but not dropped, and deviceType_ stays Hid; the next tryHidPair
        // replaces the object.
        if (hidDevice_) {
            hidDevice_->stop();
        }
    }
}

bool ConnectionManager::openHidDevice() {
    hidDevice_->start();
    // start() is not asked for a result; whether the device opened shows in alive().
    return hidDevice_->alive();
}

bool ConnectionManager::tryHidPair(std::uint16_t vid, std::uint16_t pid) {
    // Dropping the previous channel closes its device if a command left it open.
    hidDevice_.reset();
    hidDevice_ = std::make_unique<::hidDevice>(hidPlatform_, trace_, vid, pid);
    if (!openHidDevice()) {
        noteRefused(hidDevice_->refusedPath(), hidDevice_->refusalReason());
        return false;
    }
    // A refusal noted earlier in this pass no longer matters once a device is open.
    refusedDevice_.clear();
    refusalReason_.clear();
    deviceType_ = LinkKind::Hid;
    trace_.line(QStringLiteral("HID device opened, waiting one second"));
    clock_.sleep(kPauseAfterHidOpen);
    return true;
}

bool ConnectionManager::trySerialPorts(const std::vector<SerialPortInfo>& ports) {
    for (const SerialPortInfo& port : ports) {
        trace_.line(QStringLiteral("Serial port: %1 - %2").arg(port.name, port.description));
        if (isLoggerPortDescription(port.description)) {
            if (tryOpenSerialPort(port)) {
                return true;
            }
        } else {
            trace_.line(QStringLiteral("Not a logger port: %1").arg(port.name));
            // The pause comes after each foreign port, so three of them in a pass cost three
            // pauses; a logger port that refuses costs none.
            clock_.sleep(kPauseAfterForeignPort);
        }
    }
    return false;
}

bool ConnectionManager::tryOpenSerialPort(const SerialPortInfo& port) {
    std::unique_ptr<SerialPort> opened;
    try {
        opened = serialPlatform_.open(port.name, kSerialBaudRate, kSerialReadTimeout,
                                      kSerialWriteTimeout);
    } catch (const SerialPortError& error) {
        // In use, no permission or gone: the next port is tried at once.
        trace_.line(
            QStringLiteral("Serial port not opened: %1").arg(QString::fromStdString(error.what())));
        noteRefused(port.location.isEmpty() ? port.name : port.location,
                    QString::fromStdString(error.what()));
        return false;
    }
    // A port that is missing or not open counts as refused even without an exception; there is no
    // reason text to note then.
    if (!opened || !opened->isOpen()) {
        noteRefused(port.location.isEmpty() ? port.name : port.location, QString());
        return false;
    }
    refusedDevice_.clear();
    refusalReason_.clear();
    if (stopNow_) {
        opened->stopWaitsWhen(stopNow_);
    }
    // ser_ takes the port only once it is known to be open, so a refused port leaves ser_ empty.
    // From here on `opened` is empty, and the name must be read through ser_.
    ser_ = std::move(opened);
    trace_.line(QStringLiteral("Serial port opened: %1").arg(ser_->name()));
    deviceType_ = LinkKind::Serial;
    return true;
}

void ConnectionManager::noteRefused(const QString& device, const QString& reason) {
    // The first refusal of a pass that names a device is kept, so a HID device goes before a
    // serial port. One with an empty name does not hold the place: the next refusal overwrites it,
    // reason included.
    if (refusedDevice_.isEmpty()) {
        refusedDevice_ = device;
        refusalReason_ = reason;
    }
}

void ConnectionManager::askForLogger() {
    trace_.line(QStringLiteral("No logger found, please connect the logger"));
}
