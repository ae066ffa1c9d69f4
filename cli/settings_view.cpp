#include "cli/settings_view.h"

#include "cli/cli_run.h"
#include "cli/json_values.h"
#include "config/form_input.h"
#include "config/time_zone_table.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "seams/printable_text.h"

#include <QJsonValue>
#include <algorithm>
#include <cstdlib>

namespace {

QString unitText(const FieldValue& unit) {
    const std::optional<long long> value = unit.toWholeNumber();
    if (value == 0) {
        return QStringLiteral("C");
    }
    if (value == 1) {
        return QStringLiteral("F");
    }
    return unit.toText();
}

QString zoneText(const FieldValue& zone) {
    const std::optional<long long> index = zone.toWholeNumber();
    if (!index || *index < 0 || *index >= tzShowValue().size()) {
        return QStringLiteral("unknown");
    }
    return QStringLiteral("UTC") + tzShowValue().at(static_cast<qsizetype>(*index));
}

QString yesNo(const FieldValue& flag, const char* yes, const char* no) {
    const std::optional<long long> value = flag.toWholeNumber();
    if (value == 1) {
        return QString::fromLatin1(yes);
    }
    if (value == 0) {
        return QString::fromLatin1(no);
    }
    return flag.toText();
}

QJsonValue number(const FieldValue& value) {
    const std::optional<long long> whole = value.toWholeNumber();
    return whole ? QJsonValue(static_cast<double>(*whole)) : QJsonValue(value.toText());
}

QJsonValue tenthsJson(const FieldValue& tenths) {
    const std::optional<long long> value = tenths.toWholeNumber();
    return value ? QJsonValue(static_cast<double>(*value) / 10.0) : QJsonValue(tenths.toText());
}

// The value of `row`'s setting in `record` as the tool shows it.
QString settingText(const SettingRow& row, const SETTINGDATA& record) {
    const FieldValue& value = record.*row.field;
    switch (row.setting) {
    case LoggerSetting::TemperatureUnit:
        return unitText(value);
    case LoggerSetting::Clock:
        return zoneText(value);
    case LoggerSetting::HighTemperature:
    case LoggerSetting::LowTemperature:
        return degreesText(value);
    case LoggerSetting::StopButton:
        return yesNo(value, "enabled", "disabled");
    case LoggerSetting::StartMode:
        return yesNo(value, "timed", "manual");
    case LoggerSetting::RecordInterval:
    case LoggerSetting::StartDelay:
    case LoggerSetting::HighHumidity:
    case LoggerSetting::LowHumidity:
    case LoggerSetting::StartTime:
    case LoggerSetting::PdfPassword:
        break;
    }
    return value.toText();
}

const QString deviceTimeFormat = QStringLiteral("dd-MM-yyyy HH:mm:ss");

// Why the logger's clock, read back, is not the clock written (in the zone written), or no
// value when it is within kClockReadBackTolerance.
std::optional<QString> clockDifference(const SETTINGDATA& written, const LoggerReading& readBack) {
    const std::optional<int> offset = zoneOffsetMinutes(written.timezone);
    if (!offset || !readBack.deviceTimeReadAt.isValid()) {
        return std::nullopt;
    }
    const QDateTime expected =
        readBack.deviceTimeReadAt.toUTC().addSecs(static_cast<qint64>(*offset) * 60);
    // Read as UTC from the start: a reading in local time would ask the C library for the local
    // zone, which is not safe while several loggers are read back, each on a thread of its own.
    const QStringList dateAndTime = readBack.deviceTime.split(QLatin1Char(' '));
    const QDateTime logger =
        dateAndTime.size() == 2
            ? QDateTime(QDate::fromString(dateAndTime[0], QStringLiteral("dd-MM-yyyy")),
                        QTime::fromString(dateAndTime[1], QStringLiteral("HH:mm:ss")), Qt::UTC)
            : QDateTime();
    const QString expectedText = expected.toString(deviceTimeFormat);
    if (logger.isValid() &&
        std::chrono::seconds(std::abs(logger.secsTo(expected))) <= kClockReadBackTolerance) {
        return std::nullopt;
    }
    return QStringLiteral("the clock was read back as \"%1\", not within %2 s of \"%3\"")
        .arg(readBack.deviceTime)
        .arg(kClockReadBackTolerance.count())
        .arg(expectedText);
}

// Whether a read over the reading's link brings `setting`.
bool brings(const LoggerReading& reading, LoggerSetting setting) {
    return isReadOver(settingRow(setting), reading.link, reading.deviceMode, reading.record);
}

} // namespace

std::vector<SettingLine> settingLines(const LoggerReading& reading, bool withPassword) {
    const SETTINGDATA& r = reading.record;
    std::vector<SettingLine> lines;
    lines.push_back({"deviceId", "Device ID", reading.deviceId});
    lines.push_back({"link", "Link", linkName(reading.link)});
    lines.push_back({"path", "Device", reading.path});
    lines.push_back({"deviceTime", "Device time", reading.deviceTime});
    lines.push_back({"timeZone", "Time zone", zoneText(r.timezone)});
    if (brings(reading, LoggerSetting::TemperatureUnit)) {
        lines.push_back({"temperatureUnit", "Temperature unit", unitText(r.tempStyle)});
    }
    lines.push_back(
        {"recordIntervalMinutes", "Recording interval (min)", r.recordInterval.toText()});
    lines.push_back({"startDelayMinutes", "Start delay (min)", r.startDelay.toText()});
    if (brings(reading, LoggerSetting::StopButton)) {
        lines.push_back(
            {"stopButton", "Stop button", yesNo(r.setKeyStopEnable, "enabled", "disabled")});
    }
    if (brings(reading, LoggerSetting::StartMode)) {
        lines.push_back({"startMode", "Start mode", yesNo(r.startMode, "timed", "manual")});
    }
    if (brings(reading, LoggerSetting::StartTime)) {
        lines.push_back({"startTime", "Start time", r.startTime.toText()});
    }
    lines.push_back({"highTemperature", "High temperature", degreesText(r.h1temp)});
    lines.push_back({"lowTemperature", "Low temperature", degreesText(r.l1temp)});
    if (brings(reading, LoggerSetting::HighHumidity)) {
        lines.push_back({"highHumidity", "High humidity (%)", r.h1humi.toText()});
    }
    if (brings(reading, LoggerSetting::LowHumidity)) {
        lines.push_back({"lowHumidity", "Low humidity (%)", r.l1humi.toText()});
    }
    if (withPassword) {
        lines.push_back({"pdfPassword", "PDF password", r.pdfPassword.toText()});
    }
    return lines;
}

QString settingsTable(const std::vector<SettingLine>& lines) {
    qsizetype width = 0;
    for (const SettingLine& line : lines) {
        width = std::max(width, line.label.size());
    }
    QString table;
    for (const SettingLine& line : lines) {
        table += line.label.leftJustified(width + 2) + printableText(line.text) + QLatin1Char('\n');
    }
    return table;
}

QJsonObject settingsJson(const LoggerReading& reading, bool withPassword) {
    const SETTINGDATA& r = reading.record;
    const std::optional<int> offset = zoneOffsetMinutes(r.timezone);
    QJsonObject object{
        {"deviceId", reading.deviceId},
        {"link", linkName(reading.link)},
        {"path", reading.path},
        {"deviceTime",
         isoLoggerTime(reading.deviceTime, QStringLiteral("dd-MM-yyyy HH:mm:ss"), offset)},
        {"timeZone", zoneJson(r.timezone)},
        {"recordIntervalMinutes", number(r.recordInterval)},
        {"startDelayMinutes", number(r.startDelay)},
        {"highTemperature", tenthsJson(r.h1temp)},
        {"lowTemperature", tenthsJson(r.l1temp)},
    };
    // Over the serial link the unit is not read: the limits are then in the logger's unit.
    if (brings(reading, LoggerSetting::TemperatureUnit)) {
        object.insert("temperatureUnit", unitText(r.tempStyle));
    }
    if (brings(reading, LoggerSetting::StopButton)) {
        object.insert("stopButton", r.setKeyStopEnable.toWholeNumber() == 1);
    }
    if (brings(reading, LoggerSetting::StartMode)) {
        object.insert("startMode", yesNo(r.startMode, "timed", "manual"));
    }
    if (brings(reading, LoggerSetting::StartTime)) {
        object.insert("startTime", isoLoggerTime(r.startTime.toText(),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"), offset));
    }
    if (brings(reading, LoggerSetting::HighHumidity)) {
        object.insert("highHumidityPercent", number(r.h1humi));
    }
    if (brings(reading, LoggerSetting::LowHumidity)) {
        object.insert("lowHumidityPercent", number(r.l1humi));
    }
    if (withPassword) {
        object.insert("pdfPassword", r.pdfPassword.toText());
    }
    return object;
}

std::optional<QString> firstDifference(LinkKind link, const QString& deviceMode,
                                       const SETTINGDATA& written, const LoggerReading& readBack) {
    // Every setting written that a read over the same link brings back.
    for (const SettingRow& row : kSettingTable) {
        if (!isWrittenOver(row, link, deviceMode, written) ||
            !isReadOver(row, link, deviceMode, written)) {
            continue;
        }
        const FieldValue& sent = written.*row.field;
        const FieldValue& back = readBack.record.*row.field;
        if (sent.toText() != back.toText()) {
            if (row.setting == LoggerSetting::PdfPassword) {
                return QStringLiteral("the PDF password was not read back as written");
            }
            return QStringLiteral("the %1 was read back as \"%2\", not \"%3\"")
                .arg(row.name.toString(), settingText(row, readBack.record),
                     settingText(row, written));
        }
        if (row.setting == LoggerSetting::Clock) {
            if (std::optional<QString> clock = clockDifference(written, readBack)) {
                return clock;
            }
        }
    }
    return std::nullopt;
}
