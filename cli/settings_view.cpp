#include "cli/settings_view.h"

#include "cli/cli_run.h"
#include "cli/json_values.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "seams/printable_text.h"
#include "settings/setting_table.h"
#include "settings/time_zone_table.h"

#include <QJsonValue>
#include <algorithm>
#include <cstdlib>

namespace {

QJsonValue number(const FieldValue& value) {
    const std::optional<long long> whole = value.toWholeNumber();
    return whole ? QJsonValue(static_cast<double>(*whole)) : QJsonValue(value.toText());
}

QJsonValue tenthsJson(const FieldValue& tenths) {
    const std::optional<long long> value = tenths.toWholeNumber();
    return value ? QJsonValue(static_cast<double>(*value) / 10.0) : QJsonValue(tenths.toText());
}

// The value of `row`'s setting in `record` as read's JSON gives it; a time with the zone's
// `offset`.
QJsonValue settingJson(const SettingRow& row, const SETTINGDATA& record,
                       std::optional<int> offset) {
    const FieldValue& value = record.*row.field;
    switch (row.output.json) {
    case JsonAs::Number:
        return number(value);
    case JsonAs::Tenths:
        return tenthsJson(value);
    case JsonAs::Zone:
        return zoneJson(value);
    case JsonAs::Flag:
        return value.toWholeNumber() == 1;
    case JsonAs::LoggerTime:
        return isoLoggerTime(value.toText(), QStringLiteral("yyyy-MM-dd HH:mm:ss"), offset);
    case JsonAs::Shown:
        break;
    }
    return settingText(row, record);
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

// Whether a read over the reading's link brings `row`'s setting, and whether it is shown: a
// secret one only when asked for.
bool shows(const LoggerReading& reading, const SettingRow& row, bool withSecrets) {
    return (withSecrets || !row.output.secret) &&
           isReadOver(row, reading.link, reading.deviceMode, reading.record);
}

} // namespace

std::vector<SettingLine> settingLines(const LoggerReading& reading, bool withPassword) {
    std::vector<SettingLine> lines;
    lines.push_back({"deviceId", "Device ID", reading.deviceId});
    lines.push_back({"link", "Link", linkName(reading.link)});
    lines.push_back({"path", "Device", reading.path});
    lines.push_back({"deviceTime", "Device time", reading.deviceTime});
    for (const SettingRow* row : rowsByLine()) {
        if (shows(reading, *row, withPassword)) {
            lines.push_back({row->key.toString(), row->output.label.toString(),
                             settingText(*row, reading.record)});
        }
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
    };
    // Over the serial link the unit is not read: the limits are then in the logger's unit.
    for (const SettingRow& row : kSettingTable) {
        if (shows(reading, row, withPassword)) {
            object.insert(row.output.jsonKey.toString(), settingJson(row, r, offset));
        }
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
            if (row.output.secret) {
                return QStringLiteral("the %1 was not read back as written").arg(row.name);
            }
            return QStringLiteral("the %1 was read back as \"%2\", not \"%3\"")
                .arg(row.name.toString(), settingText(row, readBack.record),
                     settingText(row, written));
        }
        if (row.exchange.readValue == ReadValue::Clock) {
            if (std::optional<QString> clock = clockDifference(written, readBack)) {
                return clock;
            }
        }
    }
    return std::nullopt;
}
