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
