#pragma once

#include "settings/command_forms.h"
#include "settings/field_value.h"
#include "settings/setting_table.h"
#include "settings/settings_record.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

// The numbers of the commands: the fixed ones, and a read and a write command per row of
// the settings table, the reads in the table's order after "GETSN:" and the writes after
// "GETMODE:".
namespace command_numbers {
inline constexpr int settings = static_cast<int>(kSettingTable.size());
constexpr int readOf(LoggerSetting setting) {
    return 2 + static_cast<int>(setting);
}
inline constexpr int getMode = 2 + settings;
constexpr int writeOf(LoggerSetting setting) {
    return getMode + 1 + static_cast<int>(setting);
}
inline constexpr int devReset = getMode + 1 + settings;
inline constexpr int count = devReset + 4;
} // namespace command_numbers

// Every AT command the tool sends, in the order of kCommandTable, where each one's text and
// rules stand. A setting's two commands are readCommandOf and writeCommandOf; those of the
// settings named here have names of their own.
enum class Command {
    // Read.
    CustomDataBegin = 0,
    GetSn = 1,
    GetUnit = command_numbers::readOf(LoggerSetting::TemperatureUnit),
    GetTempPeriod = command_numbers::readOf(LoggerSetting::RecordInterval),
    GetStartDelay = command_numbers::readOf(LoggerSetting::StartDelay),
    GetTime = command_numbers::readOf(LoggerSetting::Clock),
    GetHighTemp = command_numbers::readOf(LoggerSetting::HighTemperature),
    GetLowTemp = command_numbers::readOf(LoggerSetting::LowTemperature),
    GetHighHumi = command_numbers::readOf(LoggerSetting::HighHumidity),
    GetLowHumi = command_numbers::readOf(LoggerSetting::LowHumidity),
    KeyStopEnableGet = command_numbers::readOf(LoggerSetting::StopButton),
    GetBootMode = command_numbers::readOf(LoggerSetting::StartMode),
    GetBootTime = command_numbers::readOf(LoggerSetting::StartTime),
    GetPdfPassword = command_numbers::readOf(LoggerSetting::PdfPassword),
    // Write.
    GetMode = command_numbers::getMode,
    SetUnit = command_numbers::writeOf(LoggerSetting::TemperatureUnit),
    SetTempPeriod = command_numbers::writeOf(LoggerSetting::RecordInterval),
    SetStartDelay = command_numbers::writeOf(LoggerSetting::StartDelay),
    SetTime = command_numbers::writeOf(LoggerSetting::Clock),
    SetHighTemp = command_numbers::writeOf(LoggerSetting::HighTemperature),
    SetLowTemp = command_numbers::writeOf(LoggerSetting::LowTemperature),
    SetHighHumi = command_numbers::writeOf(LoggerSetting::HighHumidity),
    SetLowHumi = command_numbers::writeOf(LoggerSetting::LowHumidity),
    KeyStopEnableSet = command_numbers::writeOf(LoggerSetting::StopButton),
    SetBootMode = command_numbers::writeOf(LoggerSetting::StartMode),
    SetBootTime = command_numbers::writeOf(LoggerSetting::StartTime),
    SetPdfPassword = command_numbers::writeOf(LoggerSetting::PdfPassword),
    DevReset = command_numbers::devReset,
    // Maintenance.
    RegenPdf,
    SetMode2,
    DevRestore,
};

// The command that reads `setting`, and the one that writes it.
constexpr Command readCommandOf(LoggerSetting setting) {
    return static_cast<Command>(command_numbers::readOf(setting));
}
constexpr Command writeCommandOf(LoggerSetting setting) {
    return static_cast<Command>(command_numbers::writeOf(setting));
}

// One command: its body (the text after "AT+"; it ends in ":" and an argument follows it
// directly, with no line end or separator), its argument and where its reply holds the value.
struct CommandRow {
    Command command;
    QStringView body;
    ArgumentRule argument;
    ReplyKey reply;
};

// The argument of the command that writes `row`'s setting.
constexpr ArgumentRule writeArgumentOf(const SettingRow& row) {
    switch (row.exchange.argument) {
    case WriteArgument::RecordValue:
        return recordValue(row.field);
    case WriteArgument::RecordSeconds:
        return recordSeconds(row.field);
    case WriteArgument::ClockString:
    case WriteArgument::TimedStart:
        break;
    }
    return clockArgument;
}

// The command set, one row per command, in the order of `Command`: the fixed commands, and
// the two of each setting as its row in the settings table says.
inline constexpr std::array kCommandTable = [] {
    std::array<CommandRow, command_numbers::count> table{};
    const auto put = [&table](const CommandRow& row) {
        table[static_cast<std::size_t>(row.command)] = row;
    };
    // Read. The first opens a serial read and is sent over serial only.
    put({Command::CustomDataBegin, u"G_CUS_DATA_BEG:", noArgument, unexamined});
    put({Command::GetSn, u"GETSN:", noArgument, afterLinkKey});
    // Write.
    put({Command::GetMode, u"GETMODE:", noArgument, afterLinkKey});
    for (const SettingRow& row : kSettingTable) {
        put({readCommandOf(row.setting), row.exchange.readBody, noArgument, row.exchange.reply});
        put({writeCommandOf(row.setting), row.exchange.writeBody, writeArgumentOf(row),
             unexamined});
    }
    put({Command::DevReset, u"DEVRESET:", noArgument, unexamined});
    // Maintenance.
    put({Command::RegenPdf, u"REGENPDF:", noArgument, unexamined});
    put({Command::SetMode2, u"SETMODE:2", noArgument, unexamined});
    put({Command::DevRestore, u"DEVRESTORE:", noArgument, unexamined});
    return table;
}();

// Every command, in the order of the table.
inline constexpr auto kAllCommands = [] {
    std::array<Command, kCommandTable.size()> all{};
    for (std::size_t index = 0; index < kCommandTable.size(); ++index) {
        all[index] = kCommandTable[index].command;
    }
    return all;
}();

// The row of `command`. The table holds the rows in the order of the enum, so a command is
// its row's index.
constexpr const CommandRow& commandRow(Command command) {
    return kCommandTable[static_cast<std::size_t>(command)];
}

static_assert(
    [] {
        for (std::size_t index = 0; index < kCommandTable.size(); ++index) {
            if (static_cast<std::size_t>(kCommandTable[index].command) != index) {
                return false;
            }
        }
        return true;
    }(),
    "kCommandTable must hold one row per command, in the order of Command");

// The body of a command, without "AT+": "GETSN:", "GETMULTID:UNIT:", "SETMODE:2", ...
QString commandBody(Command command);

// The name of a command: its body up to and including the last ":" ("GETSN:",
// "SETMULTID:BootMode:", "SETMODE:" for "SETMODE:2"). A logger that echoes a command in its
// reply echoes this name.
QString commandName(Command command);

// The full text of a command without argument, "AT+" included: "AT+GETSN:".
QString commandText(Command command);
// The full text with `argument` written right after the body: "AT+SETTIME:" + argument.
QString commandText(Command command, const QString& argument);

// A duration the record keeps in minutes as the seconds the logger counts: the value times
// 60, in decimal. No value when the field does not hold a whole number.
std::optional<QString> secondsArgument(const FieldValue& minutes);

// The full text of a write command whose argument comes straight from the record (its row's
// argument is recordValue or recordSeconds). A value goes out as FieldValue::toText
// gives it: a number in decimal digits (a leading "-" when negative, zero as "0"), a text
// unchanged, no value as the empty text. No value when the field cannot be sent (an
// interval or delay that is not a whole number) or when `command` takes no argument from the
// record (SetTime and SetBootTime take clock strings: build them with
// commandText(command, argument)).
std::optional<QString> recordCommandText(Command command, const SETTINGDATA& record);
