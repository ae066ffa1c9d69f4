#pragma once

#include "link/link_kind.h"
#include "link/logger_ids.h"

#include <QString>
#include <QStringList>
#include <vector>

// One node of an attached logger as sysfs shows it.
struct LoggerNode {
    LinkKind kind = LinkKind::Hid; // the link the node is for
    QString name;   // "hidraw3", "ttyACM0"; empty for a USB device that has no node at all
    QString usbIds; // "464d:0402"
};

// Every USB device below `sysRoot`/sys with one of the logger's ID pairs, each with its hidraw
// nodes and then its ttyACM/ttyUSB nodes; a device with neither gives one entry without a name.
std::vector<LoggerNode> findLoggerUsbNodes(const QString& sysRoot);

// The "vvvv:pppp" IDs of the USB device that the tty `ttyName` belongs to, or the empty text
// when sysfs does not place it under a USB device.
QString usbIdsOfTty(const QString& sysRoot, const QString& ttyName);

// "464d:0402": the IDs as sysfs and lsusb show them.
QString usbIdsText(const HidIdPair& pair);
// The logger's ID pairs in that form, in search order.
QStringList loggerUsbIdsTexts();
