/*
 * Selects the settings that take part in an exchange. The link must allow the row, and the row's
 * condition must hold for the model or the record; HID passes the first test for every row but not
 * the second.
 */
#include "protocol/setting_links.h"

#include "protocol/reply_values.h"

namespace {

bool conditionHolds(const SettingRow& row, const QString& deviceMode, const SETTINGDATA& record) {
    switch (row.exchange.condition) {
    case SettingCondition::Always:
        return true;
    case SettingCondition::HumidityModel:
        return isHumidityModel(deviceMode);
    case SettingCondition::TimedStart:
        return record.startMode.toWholeNumber() == 1;
    }
    return false;
}

} // namespace

const SettingRow* settingWrittenBy(Command command) {
    for (const SettingRow& row : kSettingTable) {
        // The first matching row wins; a command that writes no setting gives null, which callers
        // have to test for.
        if (writeCommandOf(row.setting) == command) {
            return &row;
        }
    }
    return nullptr;
}

bool isReadOver(const SettingRow& row, LinkKind link, const QString& deviceMode,
                const SETTINGDATA& record) {
    return (link == LinkKind::Hid || row.exchange.readOverSerial) &&
           conditionHolds(row, deviceMode, record);
}

bool isWrittenOver(const SettingRow& row, LinkKind link, const QString& deviceMode,
                   const SETTINGDATA& record) {
    return (link == LinkKind::Hid || row.exchange.writtenOverSerial) &&
           conditionHolds(row, deviceMode, record);
}
