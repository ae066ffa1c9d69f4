#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A root folder laid out like the real one for the doctor: sysfs USB devices under
// sys/devices with links from sys/bus/usb/devices, hidraw and tty class entries that link into
// the device folders, and the udev rule folders.
class FakeSysfs {
  public:
    FakeSysfs() { QDir(root()).mkpath(QStringLiteral("sys/bus/usb/devices")); }

    // The root with a trailing slash, as the doctor takes it.
    QString root() const { return dir_.path() + QLatin1Char('/'); }
    QString devNode(const QString& name) const { return root() + QStringLiteral("dev/") + name; }

    // A USB device at port `busPort` ("1-2") with the IDs as sysfs writes them ("464d").
    void addUsbDevice(const QString& busPort, const QString& vendor, const QString& product) {
        const QString folder = usbFolder(busPort);
        QDir(root()).mkpath(folder);
        writeFile(folder + QStringLiteral("/idVendor"), vendor + QLatin1Char('\n'));
        writeFile(folder + QStringLiteral("/idProduct"), product + QLatin1Char('\n'));
        link(QStringLiteral("../../../") + folder.mid(4),
             QStringLiteral("sys/bus/usb/devices/") + busPort);
    }

    // A hidraw node of the device's first interface, as the kernel's HID layer places it.
    void addHidraw(const QString& busPort, const QString& hidName, const QString& name) {
        addClassNode(QStringLiteral("hidraw"),
                     interfaceFolder(busPort) + QLatin1Char('/') + hidName +
                         QStringLiteral("/hidraw/") + name,
                     name);
    }

    // A tty node of the device's first interface (a CDC ACM or USB serial port).
    void addTty(const QString& busPort, const QString& name) {
        addClassNode(QStringLiteral("tty"),
                     interfaceFolder(busPort) + QStringLiteral("/tty/") + name, name);
    }

    // A tty of the main board, under no USB device.
    void addBoardTty(const QString& name) {
        addClassNode(QStringLiteral("tty"),
                     QStringLiteral("sys/devices/platform/serial8250/tty/") + name, name);
    }

    // The logger's udev rule in `folder` ("etc/udev/rules.d").
    void installUdevRule(const QString& folder) {
        QDir(root()).mkpath(folder);
        writeFile(folder + QStringLiteral("/70-kelvane-logger.rules"), QStringLiteral("#\n"));
    }

    // A plain file standing in for a device node, with the given permission bits.
    QString addDevFile(const QString& name, QFile::Permissions permissions) {
        QDir(root()).mkpath(QStringLiteral("dev"));
        const QString path = devNode(name);
        writeFile(QStringLiteral("dev/") + name, QString());
        QFile::setPermissions(path, permissions);
        return path;
    }

  private:
    static QString usbFolder(const QString& busPort) {
        return QStringLiteral("sys/devices/pci0000:00/0000:00:14.0/usb1/") + busPort;
    }
    static QString interfaceFolder(const QString& busPort) {
        return usbFolder(busPort) + QLatin1Char('/') + busPort + QStringLiteral(":1.0");
    }

    void addClassNode(const QString& className, const QString& deviceFolder, const QString& name) {
        QDir(root()).mkpath(deviceFolder);
        QDir(root()).mkpath(QStringLiteral("sys/class/") + className);
        link(QStringLiteral("../../") + deviceFolder.mid(4),
             QStringLiteral("sys/class/") + className + QLatin1Char('/') + name);
    }

    // A relative symbolic link at `where` (below the root) that points to `target`.
    void link(const QString& target, const QString& where) const {
        QDir(root()).mkpath(QFileInfo(root() + where).path());
        if (!QFile::link(target, root() + where)) {
            throw std::runtime_error("cannot create a link in the fake sysfs");
        }
    }

    void writeFile(const QString& relative, const QString& text) const {
        QFile file(root() + relative);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
            throw std::runtime_error("cannot write a file in the fake sysfs");
        }
    }

    QTemporaryDir dir_;
};
