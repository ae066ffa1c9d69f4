#pragma once

#include <QString>
#include <QtGlobal>
#include <map>

// Everything a simulated logger remembers. Durations are seconds and temperatures tenths of a
// degree, as the logger keeps them.
struct LoggerState {
    QString deviceId = QStringLiteral("QV0001"); // "QV..." is the humidity-capable model
    int unit = 0;                                // 0 = degrees Celsius, 1 = Fahrenheit
    int intervalSeconds = 600;
    int delaySeconds = 0;
    // The logger's clock: virtual UTC moved by this many seconds, reported with `zoneCode`.
    qint64 clockOffsetSeconds = 8 * 3600;
    QString zoneCode = QStringLiteral("800");
    int highTemp = 300;
    int lowTemp = -100;
    int highHumi = 80;
    int lowHumi = 20;
    int keyStopEnable = 1;
    int bootMode = 0; // 0 = manual start, 1 = timed start
    QString bootTime = QStringLiteral("20240306080000");
    QString bootZone = QStringLiteral("800");
    QString pdfPassword = QStringLiteral("1234");
    int mode = 1;
    // The settings of the settings table that have no field above, by their row's key, as the
    // text last written ("0" until then).
    std::map<QString, QString> otherSettings{};

    // What the maintenance commands did.
    int pdfRegenerations = 0;
    int restores = 0;
    int resets = 0;
};
