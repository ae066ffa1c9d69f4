/*
 * Builds read's JSON object from one LoggerReading. settingsJson writes the reading's own fields
 * first, then walks kSettingTable, where showsSetting decides whether a row appears and
 * settingJson converts its value by the row's JsonAs kind. The zone offset is worked out once
 * before the walk, because the device time and the logger times in the rows share it.
 */
#include "readings/settings_json.h"

#include "protocol/setting_links.h"
#include "readings/json_values.h"

#include <QJsonValue>

namespace {

// A value that is no whole number is given as its text, so it is not lost from the output.
QJsonValue number(const FieldValue& value) {
    const std::optional<long long> whole = value.toWholeNumber();
    return whole ? QJsonValue(static_cast<double>(*whole)) : QJsonValue(value.toText());
}

// A stored 255 becomes 25.5; a value that is no whole number stays text.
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
        // Just 1 gives true: 0, another number or a value without a whole number compares unequal
        // and gives false.
        return value.toWholeNumber() == 1;
    case JsonAs::LoggerTime:
        return isoLoggerTime(value.toText(), QStringLiteral("yyyy-MM-dd HH:mm:ss"), offset);
    case JsonAs::Shown:
        break;
    }
    return settingText(row, record);
}

} // namespace

QStringList settingJsonKeys() {
    QStringList keys;
    for (const SettingRow& row : kSettingTable) {
        keys.append(row.output.jsonKey.toString());
    }
    return keys;
}

bool showsSetting(const LoggerReading& reading, const SettingRow& row, bool withSecrets) {
    return (withSecrets || !row.output.secret) &&
           isReadOver(row, reading.link, reading.deviceMode, reading.record);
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
        if (showsSetting(reading, row, withPassword)) {
            // Inserting a key that is already present replaces its value, so a row's JSON key that
            // repeats an earlier one would hide that one.
            object.insert(row.output.jsonKey.toString(), settingJson(row, r, offset));
        }
    }
    return object;
}
