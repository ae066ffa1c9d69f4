#pragma once

#include "config/settings_record.h"
#include "link/link_kind.h"
#include "protocol/at_commands.h"

#include <QString>
#include <QStringView>
#include <array>

// The logger settings the tool reads and writes, and which link carries each: the one place
// that says so. The read and write sequences take their steps from here (in this order, which
// is the order of both), as do the read-back comparison, the command line's table and JSON,
// and the run log.
enum class LoggerSetting {
    TemperatureUnit,
    RecordInterval,
    StartDelay,
    Clock, // the logger's clock and its zone (`timezone`)
    HighTemperature,
    LowTemperature,
    HighHumidity,
    LowHumidity,
    StopButton,
    StartMode,
    StartTime,
    PdfPassword,
};

// Which loggers a setting goes to besides its links.
enum class SettingCondition {
    Always,
    HumidityModel, // only the humidity model ("QV") has it
    TimedStart,    // only with a timed start (start mode 1)
};

struct SettingRow {
    LoggerSetting setting;
    QStringView key;  // in JSON and messages
    QStringView name; // in words
    FieldValue SETTINGDATA::*field;
    Command read;
    Command write;
    bool readOverSerial;
    bool writtenOverSerial;
    SettingCondition condition;
};

inline constexpr std::array kSettingTable{
    SettingRow{LoggerSetting::TemperatureUnit, u"temperatureUnit", u"temperature unit",
               &SETTINGDATA::tempStyle, Command::GetUnit, Command::SetUnit, false, false,
               SettingCondition::Always},
    SettingRow{LoggerSetting::RecordInterval, u"recordIntervalMinutes", u"recording interval",
               &SETTINGDATA::recordInterval, Command::GetTempPeriod, Command::SetTempPeriod, true,
               true, SettingCondition::Always},
    SettingRow{LoggerSetting::StartDelay, u"startDelayMinutes", u"start delay",
               &SETTINGDATA::startDelay, Command::GetStartDelay, Command::SetStartDelay, true, true,
               SettingCondition::Always},
    SettingRow{LoggerSetting::Clock, u"timeZone", u"time zone", &SETTINGDATA::timezone,
               Command::GetTime, Command::SetTime, true, true, SettingCondition::Always},
    SettingRow{LoggerSetting::HighTemperature, u"highTemperature", u"high temperature",
               &SETTINGDATA::h1temp, Command::GetHighTemp, Command::SetHighTemp, true, true,
               SettingCondition::Always},
    SettingRow{LoggerSetting::LowTemperature, u"lowTemperature", u"low temperature",
               &SETTINGDATA::l1temp, Command::GetLowTemp, Command::SetLowTemp, true, true,
               SettingCondition::Always},
    SettingRow{LoggerSetting::HighHumidity, u"highHumidity", u"high humidity", &SETTINGDATA::h1humi,
               Command::GetHighHumi, Command::SetHighHumi, false, false,
               SettingCondition::HumidityModel},
    SettingRow{LoggerSetting::LowHumidity, u"lowHumidity", u"low humidity", &SETTINGDATA::l1humi,
               Command::GetLowHumi, Command::SetLowHumi, false, false,
               SettingCondition::HumidityModel},
    SettingRow{LoggerSetting::StopButton, u"stopButton", u"stop button",
               &SETTINGDATA::setKeyStopEnable, Command::KeyStopEnableGet, Command::KeyStopEnableSet,
               false, true, SettingCondition::Always},
    SettingRow{LoggerSetting::StartMode, u"startMode", u"start mode", &SETTINGDATA::startMode,
               Command::GetBootMode, Command::SetBootMode, false, false, SettingCondition::Always},
    SettingRow{LoggerSetting::StartTime, u"startTime", u"start time", &SETTINGDATA::startTime,
               Command::GetBootTime, Command::SetBootTime, false, false,
               SettingCondition::TimedStart},
    SettingRow{LoggerSetting::PdfPassword, u"pdfPassword", u"PDF password",
               &SETTINGDATA::pdfPassword, Command::GetPdfPassword, Command::SetPdfPassword, true,
               true, SettingCondition::Always},
};

static_assert(
    [] {
        for (std::size_t index = 0; index < kSettingTable.size(); ++index) {
            if (static_cast<std::size_t>(kSettingTable[index].setting) != index) {
                return false;
            }
        }
        return true;
    }(),
    "kSettingTable must hold one row per setting, in the order of LoggerSetting");

constexpr const SettingRow& settingRow(LoggerSetting setting) {
    return kSettingTable[static_cast<std::size_t>(setting)];
}

// The setting `command` writes, or null for a write command that sets none ("GETMODE:",
// "DEVRESET:") or any other command.
const SettingRow* settingWrittenBy(Command command);

// Whether a read over `link` brings `row`'s setting from a logger of model `deviceMode` whose
// start mode (as read so far) is `record`'s.
bool isReadOver(const SettingRow& row, LinkKind link, const QString& deviceMode,
                const SETTINGDATA& record);
// Whether a write over `link` of `record` to a logger of model `deviceMode` sends `row`'s
// setting.
bool isWrittenOver(const SettingRow& row, LinkKind link, const QString& deviceMode,
                   const SETTINGDATA& record);
