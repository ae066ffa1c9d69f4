#pragma once

#include "config/field_value.h"
#include "config/settings_record.h"

#include <QString>
#include <array>
#include <optional>

// Every AT command the tool sends. A command is "AT+" followed by its body; the body ends in
// ":" and the argument, if any, follows it directly, with no line end or separator.
enum class Command {
    // Read.
    CustomDataBegin,  // G_CUS_DATA_BEG: (serial only, opens a serial read)
    GetSn,            // GETSN:
    GetUnit,          // GETMULTID:UNIT:
    GetTempPeriod,    // GETTEMPPERIOD:
    GetStartDelay,    // GETDSTARTTIME:
    GetTime,          // GETTIME:
    GetHighTemp,      // GETHIGHTEMP:
    GetLowTemp,       // GETLOWTEMP:
    GetHighHumi,      // GETHIGHHUMI:
    GetLowHumi,       // GETLOWHUMI:
    KeyStopEnableGet, // KEYSTOPENABLEGET:
    GetBootMode,      // GETMULTID:BootMode:
    GetBootTime,      // GETMULTID:BootTime:
    GetPdfPassword,   // GETPDFPWD:
    // Write.
    GetMode,          // GETMODE:
    SetUnit,          // SETMULTID:UNIT:
    SetTempPeriod,    // SETTEMPPERIOD:
    SetStartDelay,    // SETDSTARTTIME:
    SetTime,          // SETTIME:
    SetHighTemp,      // SETHIGHTEMP:
    SetLowTemp,       // SETLOWTEMP:
    SetHighHumi,      // SETHIGHHUMI:
    SetLowHumi,       // SETLOWHUMI:
    KeyStopEnableSet, // KEYSTOPENABLESET:
    SetBootMode,      // SETMULTID:BootMode:
    SetBootTime,      // SETMULTID:BootTime:
    SetPdfPassword,   // SETPDFPWD:
    DevReset,         // DEVRESET:
    // Maintenance.
    RegenPdf,   // REGENPDF:
    SetMode2,   // SETMODE:2 (the digit is part of the body)
    DevRestore, // DEVRESTORE:
};

// Every command, in the order above.
inline constexpr std::array kAllCommands{
    Command::CustomDataBegin,  Command::GetSn,
    Command::GetUnit,          Command::GetTempPeriod,
    Command::GetStartDelay,    Command::GetTime,
    Command::GetHighTemp,      Command::GetLowTemp,
    Command::GetHighHumi,      Command::GetLowHumi,
    Command::KeyStopEnableGet, Command::GetBootMode,
    Command::GetBootTime,      Command::GetPdfPassword,
    Command::GetMode,          Command::SetUnit,
    Command::SetTempPeriod,    Command::SetStartDelay,
    Command::SetTime,          Command::SetHighTemp,
    Command::SetLowTemp,       Command::SetHighHumi,
    Command::SetLowHumi,       Command::KeyStopEnableSet,
    Command::SetBootMode,      Command::SetBootTime,
    Command::SetPdfPassword,   Command::DevReset,
    Command::RegenPdf,         Command::SetMode2,
    Command::DevRestore,
};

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

// A record value as an argument: a number in decimal digits (a leading "-" when negative,
// zero as "0"), a text unchanged, no value as the empty text.
QString argumentText(const FieldValue& value);

// A duration the record keeps in minutes as the seconds the logger counts: the value times
// 60, in decimal. No value when the field does not hold a whole number.
std::optional<QString> secondsArgument(const FieldValue& minutes);

// The full text of a write command whose argument comes straight from the record:
// SetUnit (tempStyle), SetTempPeriod (recordInterval x 60), SetStartDelay (startDelay x 60),
// SetHighTemp (h1temp), SetLowTemp (l1temp), SetHighHumi (h1humi), SetLowHumi (l1humi),
// KeyStopEnableSet (setKeyStopEnable), SetBootMode (startMode), SetPdfPassword (pdfPassword).
// No value when the field cannot be sent (an interval or delay that is not a whole number)
// or when `command` takes no argument from the record (SetTime and SetBootTime take clock
// strings: build them with commandText(command, argument)).
std::optional<QString> recordCommandText(Command command, const SETTINGDATA& record);
