#include "cli/settings_view.h"

#include "cli/cli_run.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "readings/json_values.h"
#include "seams/printable_text.h"
#include "settings/setting_table.h"
#include "settings/time_zone_table.h"

#include <QJsonValue>
#include <algorithm>
#include <cstdlib>

namespace {

const QString deviceTimeFormat = QStringLiteral("dd-MM-yyyy HH:mm:ss");

// Why the logger's clock, read back, is not the clock written (in the zone written), or no
// value when it is within kClockReadBackTolerance of the computer's clock at some moment
// between asking for it and its reply: the logger read its clock in that span, however late
// the reply came.
std::optional<QString> clockDifference(const SETTINGDATA& written, const LoggerReading& readBack) {
    const std::optional<int> offset = zoneOffsetMinutes(written.timezone);
    if (!offset || !readBack.deviceTimeReadAt.isValid()) {
        return std::nullopt;
    }
    const auto inZone = [offset](const QDateTime& utc) {
        return utc.toUTC().addSecs(static_cast<qint64>(*offset) * 60);
    };
    const QDateTime latest = inZone(readBack.deviceTimeReadAt);
    const QDateTime earliest = readBack.deviceTimeAskedAt.isValid() &&
                                       readBack.deviceTimeAskedAt < readBack.deviceTimeReadAt
                                   ? inZone(readBack.deviceTimeAskedAt)
                                   : latest;
    // Read as UTC from the start: a reading in local time would ask the C library for the local
    // zone, which is not safe while several loggers are read back, each on a thread of its own.
    const QStringList dateAndTime = readBack.deviceTime.split(QLatin1Char(' '));
    const QDateTime logger =
        dateAndTime.size() == 2
            ? QDateTime(QDate::fromString(dateAndTime[0], QStringLiteral("dd-MM-yyyy")),
                        QTime::fromString(dateAndTime[1], QStringLiteral("HH:mm:ss")), Qt::UTC)
            : QDateTime();
    const qint64 tolerance = kClockReadBackTolerance.count();
    if (logger.isValid() && logger.secsTo(earliest) <= tolerance &&
        latest.secsTo(logger) <= tolerance) {
        return std::nullopt;
    }
    const QString latestText = latest.toString(deviceTimeFormat);
    const QString earliestText = earliest.toString(deviceTimeFormat);
    return QStringLiteral("the clock was read back as \"%1\", not within %2 s of \"%3\"")
        .arg(readBack.deviceTime)
        .arg(tolerance)
        .arg(earliestText == latestText
                 ? latestText
                 : QStringLiteral("%1\" to \"%2").arg(earliestText, latestText));
}

} // namespace

std::vector<SettingLine> settingLines(const LoggerReading& reading, bool withPassword) {
    std::vector<SettingLine> lines;
    lines.push_back({"deviceId", "Device ID", reading.deviceId});
    lines.push_back({"link", "Link", linkName(reading.link)});
    lines.push_back({"path", "Device", reading.path});
    lines.push_back({"deviceTime", "Device time", reading.deviceTime});
    for (const SettingRow* row : rowsByLine()) {
        if (showsSetting(reading, *row, withPassword)) {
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
