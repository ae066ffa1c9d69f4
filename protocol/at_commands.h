#pragma once

#include "config/field_value.h"
#include "config/settings_record.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

// Every AT command the tool sends, in the order of kCommandTable, where each one's text and
// rules stand.
enum class Command {
    // Read.
    CustomDataBegin,
    GetSn,
    GetUnit,
    GetTempPeriod,
    GetStartDelay,
    GetTime,
    GetHighTemp,
    GetLowTemp,
    GetHighHumi,
    GetLowHumi,
    KeyStopEnableGet,
    GetBootMode,
    GetBootTime,
    GetPdfPassword,
    // Write.
    GetMode,
    SetUnit,
    SetTempPeriod,
    SetStartDelay,
    SetTime,
    SetHighTemp,
    SetLowTemp,
    SetHighHumi,
    SetLowHumi,
    KeyStopEnableSet,
    SetBootMode,
    SetBootTime,
    SetPdfPassword,
    DevReset,
    // Maintenance.
    RegenPdf,
    SetMode2,
    DevRestore,
};

// What follows a command's body when it is sent.
struct ArgumentRule {
    enum class Form {
        None,          // nothing (a digit that belongs to the command is part of its body)
        RecordValue,   // the record field as text (FieldValue::toText)
        RecordSeconds, // the record field, kept in minutes, as seconds (secondsArgument)
        ClockString,   // a clock string the sequence builds
    };
    Form form = Form::None;
    FieldValue SETTINGDATA::*field = nullptr; // RecordValue and RecordSeconds only
};

inline constexpr ArgumentRule noArgument{};
inline constexpr ArgumentRule clockArgument{ArgumentRule::Form::ClockString};
constexpr ArgumentRule recordValue(FieldValue SETTINGDATA::*field) {
    return {ArgumentRule::Form::RecordValue, field};
}
constexpr ArgumentRule recordSeconds(FieldValue SETTINGDATA::*field) {
    return {ArgumentRule::Form::RecordSeconds, field};
}

// Where a step finds its value in the logger's reply to a command (replyRule in
// reply_values.h turns it into the search of one link).
struct ReplyKey {
    enum class Form {
        Unexamined,    // the reply is only traced, or only tested for "OK"
        AfterLinkKey,  // after the command's key: its full text over HID, its body over serial
        AfterBody,     // after the command's body, on both links
        WithoutPrefix, // the reply with `prefix` removed
        Clock,         // a clock string, taken whole
    };
    Form form = Form::Unexamined;
    QStringView prefix{}; // WithoutPrefix only
};

inline constexpr ReplyKey unexamined{};
inline constexpr ReplyKey afterLinkKey{ReplyKey::Form::AfterLinkKey};
inline constexpr ReplyKey afterBody{ReplyKey::Form::AfterBody};
inline constexpr ReplyKey wholeClock{ReplyKey::Form::Clock};
constexpr ReplyKey withoutPrefix(QStringView prefix) {
    return {ReplyKey::Form::WithoutPrefix, prefix};
}

// One command: its body (the text after "AT+"; it ends in ":" and an argument follows it
// directly, with no line end or separator), its argument and where its reply holds the value.
struct CommandRow {
    Command command;
    QStringView body;
    ArgumentRule argument;
    ReplyKey reply;
};

// The command set, one row per command, in the order of `Command`.
inline constexpr std::array kCommandTable{
    // Read. The first opens a serial read and is sent over serial only.
    CommandRow{Command::CustomDataBegin, u"G_CUS_DATA_BEG:", noArgument, unexamined},
    CommandRow{Command::GetSn, u"GETSN:", noArgument, afterLinkKey},
    CommandRow{Command::GetUnit, u"GETMULTID:UNIT:", noArgument, withoutPrefix(u"UNIT:")},
    CommandRow{Command::GetTempPeriod, u"GETTEMPPERIOD:", noArgument, afterBody},
    CommandRow{Command::GetStartDelay, u"GETDSTARTTIME:", noArgument, afterBody},
    CommandRow{Command::GetTime, u"GETTIME:", noArgument, wholeClock},
    CommandRow{Command::GetHighTemp, u"GETHIGHTEMP:", noArgument, afterLinkKey},
    CommandRow{Command::GetLowTemp, u"GETLOWTEMP:", noArgument, afterLinkKey},
    CommandRow{Command::GetHighHumi, u"GETHIGHHUMI:", noArgument, afterLinkKey},
    CommandRow{Command::GetLowHumi, u"GETLOWHUMI:", noArgument, afterLinkKey},
    CommandRow{Command::KeyStopEnableGet, u"KEYSTOPENABLEGET:", noArgument, afterLinkKey},
    CommandRow{Command::GetBootMode, u"GETMULTID:BootMode:", noArgument,
               withoutPrefix(u"BootMode:")},
    CommandRow{Command::GetBootTime, u"GETMULTID:BootTime:", noArgument,
               withoutPrefix(u"BootTime:")},
    CommandRow{Command::GetPdfPassword, u"GETPDFPWD:", noArgument, afterLinkKey},
    // Write.
    CommandRow{Command::GetMode, u"GETMODE:", noArgument, afterLinkKey},
    CommandRow{Command::SetUnit, u"SETMULTID:UNIT:", recordValue(&SETTINGDATA::tempStyle),
               unexamined},
    CommandRow{Command::SetTempPeriod, u"SETTEMPPERIOD:",
               recordSeconds(&SETTINGDATA::recordInterval), unexamined},
    CommandRow{Command::SetStartDelay, u"SETDSTARTTIME:", recordSeconds(&SETTINGDATA::startDelay),
               unexamined},
    CommandRow{Command::SetTime, u"SETTIME:", clockArgument, unexamined},
    CommandRow{Command::SetHighTemp, u"SETHIGHTEMP:", recordValue(&SETTINGDATA::h1temp),
               unexamined},
    CommandRow{Command::SetLowTemp, u"SETLOWTEMP:", recordValue(&SETTINGDATA::l1temp), unexamined},
    CommandRow{Command::SetHighHumi, u"SETHIGHHUMI:", recordValue(&SETTINGDATA::h1humi),
               unexamined},
    CommandRow{Command::SetLowHumi, u"SETLOWHUMI:", recordValue(&SETTINGDATA::l1humi), unexamined},
    CommandRow{Command::KeyStopEnableSet, u"KEYSTOPENABLESET:",
               recordValue(&SETTINGDATA::setKeyStopEnable), unexamined},
    CommandRow{Command::SetBootMode, u"SETMULTID:BootMode:", recordValue(&SETTINGDATA::startMode),
               unexamined},
    CommandRow{Command::SetBootTime, u"SETMULTID:BootTime:", clockArgument, unexamined},
    CommandRow{Command::SetPdfPassword, u"SETPDFPWD:", recordValue(&SETTINGDATA::pdfPassword),
               unexamined},
    CommandRow{Command::DevReset, u"DEVRESET:", noArgument, unexamined},
    // Maintenance.
    CommandRow{Command::RegenPdf, u"REGENPDF:", noArgument, unexamined},
    CommandRow{Command::SetMode2, u"SETMODE:2", noArgument, unexamined},
    CommandRow{Command::DevRestore, u"DEVRESTORE:", noArgument, unexamined},
};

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
