/*
 * Pins the exact text of the commands sent to the logger. commandText puts "AT+" before a
 * command's body and an optional argument after it. recordCommandText picks the argument from the
 * SETTINGDATA field that belongs to the command, with secondsArgument turning the interval and the
 * delay from minutes into seconds. Where no argument can be made, the result is std::nullopt, not
 * a shortened command.
 */
#include "protocol/at_commands.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>

namespace {

// The spelling is checked literally, mixed case such as BootMode included. Bodies end in their
// colon, ready for an argument, except SetMode2, which already carries its 2.
TEST(CommandText, EveryCommandIsAtPlusItsBody) {
    const struct {
        Command command;
        const char* text;
    } cases[] = {
        {Command::CustomDataBegin, "AT+G_CUS_DATA_BEG:"},
        {Command::GetSn, "AT+GETSN:"},
        {Command::GetUnit, "AT+GETMULTID:UNIT:"},
        {Command::GetTempPeriod, "AT+GETTEMPPERIOD:"},
        {Command::GetStartDelay, "AT+GETDSTARTTIME:"},
        {Command::GetTime, "AT+GETTIME:"},
        {Command::GetHighTemp, "AT+GETHIGHTEMP:"},
        {Command::GetLowTemp, "AT+GETLOWTEMP:"},
        {Command::GetHighHumi, "AT+GETHIGHHUMI:"},
        {Command::GetLowHumi, "AT+GETLOWHUMI:"},
        {Command::KeyStopEnableGet, "AT+KEYSTOPENABLEGET:"},
        {Command::GetBootMode, "AT+GETMULTID:BootMode:"},
        {Command::GetBootTime, "AT+GETMULTID:BootTime:"},
        {Command::GetPdfPassword, "AT+GETPDFPWD:"},
        {Command::GetMode, "AT+GETMODE:"},
        {Command::SetUnit, "AT+SETMULTID:UNIT:"},
        {Command::SetTempPeriod, "AT+SETTEMPPERIOD:"},
        {Command::SetStartDelay, "AT+SETDSTARTTIME:"},
        {Command::SetTime, "AT+SETTIME:"},
        {Command::SetHighTemp, "AT+SETHIGHTEMP:"},
        {Command::SetLowTemp, "AT+SETLOWTEMP:"},
        {Command::SetHighHumi, "AT+SETHIGHHUMI:"},
        {Command::SetLowHumi, "AT+SETLOWHUMI:"},
        {Command::KeyStopEnableSet, "AT+KEYSTOPENABLESET:"},
        {Command::SetBootMode, "AT+SETMULTID:BootMode:"},
        {Command::SetBootTime, "AT+SETMULTID:BootTime:"},
        {Command::SetPdfPassword, "AT+SETPDFPWD:"},
        {Command::DevReset, "AT+DEVRESET:"},
        {Command::RegenPdf, "AT+REGENPDF:"},
        {Command::SetMode2, "AT+SETMODE:2"},
        {Command::DevRestore, "AT+DEVRESTORE:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commandText(c.command), QString::fromUtf8(c.text));
        // commandBody must leave out the prefix; a body that held it would give "AT+AT+" here.
        EXPECT_EQ(QStringLiteral("AT+") + commandBody(c.command), QString::fromUtf8(c.text));
    }
}

// No separator is added, because the colon is already part of the body.
TEST(CommandText, ArgumentFollowsTheBodyDirectly) {
    EXPECT_EQ(commandText(Command::SetTime, QStringLiteral("20240305140708TZ:800")),
              QStringLiteral("AT+SETTIME:20240305140708TZ:800"));
    EXPECT_EQ(commandText(Command::SetBootTime, QStringLiteral("20240306080000TZ:800")),
              QStringLiteral("AT+SETMULTID:BootTime:20240306080000TZ:800"));
}

// Text goes out as it stands: " 045 " keeps its spaces and its leading zero and is not read as 45.
// An empty value gives the bare command, ending at the colon.
TEST(RecordCommandText, NumbersInDecimalTextsUnchanged) {
    const struct {
        FieldValue value;
        const char* argument;
    } cases[] = {
        {0, "0"}, {-55, "-55"}, {700, "700"}, {QStringLiteral(" 045 "), " 045 "}, {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        SETTINGDATA record;
        record.h1temp = c.value;
        EXPECT_EQ(recordCommandText(Command::SetHighTemp, record),
                  QStringLiteral("AT+SETHIGHTEMP:") + QString::fromUtf8(c.argument));
    }
}

// A number and a text holding a whole number count alike: 720 gives 43200 and "10" gives 600. Zero
// is a valid value and gives "0"; only text that is no number, or an empty value, gives nothing.
TEST(SecondsArgument, MinutesTimesSixtyOrNothing) {
    EXPECT_EQ(secondsArgument(720), QStringLiteral("43200"));
    EXPECT_EQ(secondsArgument(1), QStringLiteral("60"));
    EXPECT_EQ(secondsArgument(0), QStringLiteral("0"));
    EXPECT_EQ(secondsArgument(QStringLiteral("10")), QStringLiteral("600"));
    EXPECT_EQ(secondsArgument(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(secondsArgument(FieldValue()), std::nullopt);
}

// The four limits and the password all differ, so a command that took its neighbour's field would
// show. Only the interval is scaled visibly, 720 * 60 = 43200, while limits such as -55 go out
// unscaled.
TEST(RecordCommandText, BuildsEachWriteCommandFromItsField) {
    SETTINGDATA record;
    record.tempStyle = 1;
    record.recordInterval = 720;
    record.startDelay = 0;
    record.h1temp = -55;
    record.l1temp = -300;
    record.h1humi = QStringLiteral("85");
    // An empty text is still sendable: the command goes out with nothing after its colon.
    record.l1humi = QString();
    record.setKeyStopEnable = 1;
    record.startMode = 1;
    // The semicolon and the space must pass through without quoting or escaping.
    record.pdfPassword = QStringLiteral("pa;ss word");

    const struct {
        Command command;
        const char* text;
    } cases[] = {
        {Command::SetUnit, "AT+SETMULTID:UNIT:1"},
        {Command::SetTempPeriod, "AT+SETTEMPPERIOD:43200"},
        {Command::SetStartDelay, "AT+SETDSTARTTIME:0"},
        {Command::SetHighTemp, "AT+SETHIGHTEMP:-55"},
        {Command::SetLowTemp, "AT+SETLOWTEMP:-300"},
        {Command::SetHighHumi, "AT+SETHIGHHUMI:85"},
        {Command::SetLowHumi, "AT+SETLOWHUMI:"},
        {Command::KeyStopEnableSet, "AT+KEYSTOPENABLESET:1"},
        {Command::SetBootMode, "AT+SETMULTID:BootMode:1"},
        {Command::SetPdfPassword, "AT+SETPDFPWD:pa;ss word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(recordCommandText(c.command, record), QString::fromUtf8(c.text));
    }
}

// A record nobody has filled in stands for 10 minutes between readings and a delay of 30 minutes,
// sent as 600 and 1800 seconds.
TEST(RecordCommandText, DefaultsGiveTheUsualIntervalAndDelay) {
    const SETTINGDATA defaults;
    EXPECT_EQ(recordCommandText(Command::SetTempPeriod, defaults),
              QStringLiteral("AT+SETTEMPPERIOD:600"));
    EXPECT_EQ(recordCommandText(Command::SetStartDelay, defaults),
              QStringLiteral("AT+SETDSTARTTIME:1800"));
}

// Two different reasons share one result: the field's text cannot be converted, or the command has
// no field in the record. A caller must check for std::nullopt before sending.
TEST(RecordCommandText, NothingWhenTheFieldCannotBeSentOrTheCommandTakesNoField) {
    SETTINGDATA record;
    record.recordInterval = QStringLiteral("abc");
    // A fraction is refused, not rounded or sent as 90 seconds.
    record.startDelay = QStringLiteral("1.5");
    EXPECT_EQ(recordCommandText(Command::SetTempPeriod, record), std::nullopt);
    EXPECT_EQ(recordCommandText(Command::SetStartDelay, record), std::nullopt);
    // SetTime and SetBootTime take a time stamp, which is given to commandText directly.
    EXPECT_EQ(recordCommandText(Command::SetTime, record), std::nullopt);
    EXPECT_EQ(recordCommandText(Command::SetBootTime, record), std::nullopt);
    EXPECT_EQ(recordCommandText(Command::GetSn, record), std::nullopt);
}

} // namespace
