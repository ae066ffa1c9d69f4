#include "link/logger_name.h"

#include <QCoreApplication>

namespace {

// The translation context of the names' words.
struct LoggerName {
    Q_DECLARE_TR_FUNCTIONS(LoggerName)
};

// The interface paths hidapi gives on Windows, which name no device a person knows.
bool isWindowsInterfacePath(const QString& path) {
    return path.startsWith(QLatin1String("\\\\?\\")) || path.startsWith(QLatin1String("\\\\.\\"));
}

// The link and the port or device: "HID, hidraw3", "HID (USB)", "serial, COM3".
QString placeOf(const LoggerCandidate& logger) {
    if (logger.link == LinkKind::Serial) {
        return LoggerName::tr("serial, %1").arg(loggerShortName(logger));
    }
    if (isWindowsInterfacePath(logger.path)) {
        return LoggerName::tr("HID (USB)");
    }
    return LoggerName::tr("HID, %1").arg(loggerShortName(logger));
}

} // namespace

QString loggerShortName(const LoggerCandidate& logger) {
    if (logger.link != LinkKind::Serial && isWindowsInterfacePath(logger.path)) {
        return QStringLiteral("USB");
    }
    return logger.path.section(u'/', -1);
}

QString loggerName(const LoggerCandidate& logger, const QString& deviceId) {
    return LoggerName::tr("%1 — %2").arg(
        deviceId.isEmpty() ? LoggerName::tr("(no device ID)") : deviceId, placeOf(logger));
}
