/*
 * Finds loggers by reading sysfs alone, without opening a USB device. One direction goes down: the
 * device folders are picked by their ID files, then the hidraw and tty class entries are matched
 * to a device by path. The other direction, usbIdsOfTty, climbs from a tty's folder to the nearest
 * ancestor that has IDs. Both compare paths by prefix, which works only because symbolic links are
 * resolved on either side first.
 */
#include "cli/doctor/doctor_usb_scan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct UsbDevice {
    QString path; // the device's own sysfs folder, symbolic links resolved
    QString ids;
};

// `relative` must not begin with a slash; an empty one gives the sys folder itself.
QString sysPath(const QString& sysRoot, const QString& relative) {
    return QDir(sysRoot).filePath(QStringLiteral("sys/") + relative);
}

// The entries of a sysfs folder with their symbolic links resolved, by name.
QFileInfoList resolvedEntries(const QString& folder) {
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QFileInfoList resolved;
    for (const QFileInfo& entry : entries) {
        const QString target = entry.canonicalFilePath();
        // The canonical path is empty when a link's target is gone, as when a device is unplugged
        // during the scan; such an entry is left out.
        if (!target.isEmpty()) {
            resolved.append(QFileInfo(target));
        }
    }
    return resolved;
}

// A file that is missing or unreadable gives the same empty text as an empty one. The line end
// that sysfs adds is trimmed and the case lowered, so that the text compares equal to what
// usbIdsText makes.
QString readAttribute(const QString& folder, const QString& name) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readAll()).trimmed().toLower();
}

// "vvvv:pppp" of a USB device folder, or the empty text when the folder is not a USB device.
QString usbIdsOf(const QString& folder) {
    const QString vendor = readAttribute(folder, QStringLiteral("idVendor"));
    const QString product = readAttribute(folder, QStringLiteral("idProduct"));
    // The interface folders (1-2:1.0) that stand beside the devices in bus/usb/devices have no
    // idVendor and drop out here.
    if (vendor.isEmpty() || product.isEmpty()) {
        return {};
    }
    return vendor + QLatin1Char(':') + product;
}

bool isLoggerIds(const QString& ids) {
    return loggerUsbIdsTexts().contains(ids);
}

std::vector<UsbDevice> loggerUsbDevices(const QString& sysRoot) {
    std::vector<UsbDevice> devices;
    for (const QFileInfo& entry :
         resolvedEntries(sysPath(sysRoot, QStringLiteral("bus/usb/devices")))) {
        const QString ids = usbIdsOf(entry.filePath());
        if (isLoggerIds(ids)) {
            devices.push_back({.path = entry.filePath(), .ids = ids});
        }
    }
    return devices;
}

bool isSerialTtyName(const QString& name) {
    return name.startsWith(QLatin1String("ttyACM")) || name.startsWith(QLatin1String("ttyUSB"));
}

// The names of the class entries (hidraw3, ttyACM0) whose device lies below the USB device.
QStringList classNodesUnder(const QString& sysRoot, const QString& className,
                            const UsbDevice& device) {
    const QString folder = sysPath(sysRoot, QStringLiteral("class/") + className);
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Built as a text of its own: a concatenation passed straight to startsWith was seen to
    // match the wrong folders in a debug build.
    const QString devicePrefix = device.path + QLatin1Char('/');
    QStringList below;
    for (const QString& name : names) {
        // A class entry links into the device tree: ttyACM0 may resolve to
        // .../1-2/1-2:1.0/tty/ttyACM0, which lies below .../1-2/. The slash at the end of the
        // prefix keeps device 1-2 from matching the nodes of 1-20. A dangling link gives an empty
        // target, which never matches.
        const QString target = QFileInfo(QDir(folder).filePath(name)).canonicalFilePath();
        if (target.startsWith(devicePrefix)) {
            below.append(name);
        }
    }
    return below;
}

} // namespace

QString usbIdsText(const HidIdPair& pair) {
    // Padded to four lower-case hex digits, so 0x402 becomes "0402" as in sysfs; without the
    // padding the comparison in isLoggerIds would miss it.
    return QStringLiteral("%1:%2")
        .arg(pair.vendorId, 4, 16, QLatin1Char('0'))
        .arg(pair.productId, 4, 16, QLatin1Char('0'));
}

QStringList loggerUsbIdsTexts() {
    QStringList texts;
    for (const HidIdPair& pair : kHidPairs) {
        texts.append(usbIdsText(pair));
    }
    return texts;
}

std::vector<LoggerNode> findLoggerUsbNodes(const QString& sysRoot) {
    std::vector<LoggerNode> nodes;
    for (const UsbDevice& device : loggerUsbDevices(sysRoot)) {
        // Remembered to tell below whether this device added a node.
        const std::size_t before = nodes.size();
        for (const QString& name : classNodesUnder(sysRoot, QStringLiteral("hidraw"), device)) {
            nodes.push_back({.kind = LinkKind::Hid, .name = name, .usbIds = device.ids});
        }
        for (const QString& name : classNodesUnder(sysRoot, QStringLiteral("tty"), device)) {
            if (isSerialTtyName(name)) {
                nodes.push_back({.kind = LinkKind::Serial, .name = name, .usbIds = device.ids});
            }
        }
        // A device without a usable node still gets an entry, so that it is not mistaken for no
        // logger at all. Hid is only a filler kind here.
        if (nodes.size() == before) {
            nodes.push_back({.kind = LinkKind::Hid, .name = {}, .usbIds = device.ids});
        }
    }
    return nodes;
}

QString usbIdsOfTty(const QString& sysRoot, const QString& ttyName) {
    const QString top = QFileInfo(sysPath(sysRoot, QString())).canonicalFilePath();
    QString folder =
        QFileInfo(sysPath(sysRoot, QStringLiteral("class/tty/") + ttyName)).canonicalFilePath();
    const QString topPrefix = top + QLatin1Char('/');
    // Climbs one folder a round: from .../1-2/1-2:1.0/tty/ttyACM0 through tty and 1-2:1.0 to 1-2,
    // where the ID files are. The loop ends at the sys folder, which does not start with its own
    // path plus a slash, and does not begin for a tty that does not exist.
    while (!folder.isEmpty() && folder.startsWith(topPrefix)) {
        const QString ids = usbIdsOf(folder);
        if (!ids.isEmpty()) {
            return ids;
        }
        folder = QFileInfo(folder).path();
    }
    return {};
}
