/*
 * Checks how the text of a reply becomes a value. A rule, chosen by command and link, says whether
 * the value is the text after a key, the text without a prefix, or the reply as it stands;
 * answersStep and replyValue both work from that rule. The text helpers are also tested directly
 * for their edge cases. Values may keep spaces, line ends and, in some forms, semicolons, and this
 * decides what the number parser accepts afterwards.
 */
#include "clocks/clock_strings.h"
#include "protocol/reply_values.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>

namespace {

using Form = ReplyRule::Form;

TEST(ReplyRule, SearchKeysAndPrefixesPerLink) {
    // On HID most keys include "AT+", but the temperature period and the start delay use the bare
    // key on both links. A bare key is also found inside "AT+GETTEMPPERIOD:600;", so the longer
    // reply still reads. Forms that search for nothing have an empty marker.
    const struct {
        Command command;
        Form form;
        const char* hidMarker;
        const char* serialMarker;
    } cases[] = {
        {Command::GetSn, Form::AfterKey, "AT+GETSN:", "GETSN:"},
        {Command::GetTempPeriod, Form::AfterKey, "GETTEMPPERIOD:", "GETTEMPPERIOD:"},
        {Command::GetStartDelay, Form::AfterKey, "GETDSTARTTIME:", "GETDSTARTTIME:"},
        {Command::GetHighTemp, Form::AfterKey, "AT+GETHIGHTEMP:", "GETHIGHTEMP:"},
        {Command::GetLowTemp, Form::AfterKey, "AT+GETLOWTEMP:", "GETLOWTEMP:"},
        {Command::GetHighHumi, Form::AfterKey, "AT+GETHIGHHUMI:", "GETHIGHHUMI:"},
        {Command::GetLowHumi, Form::AfterKey, "AT+GETLOWHUMI:", "GETLOWHUMI:"},
        {Command::KeyStopEnableGet, Form::AfterKey, "AT+KEYSTOPENABLEGET:", "KEYSTOPENABLEGET:"},
        {Command::GetPdfPassword, Form::AfterKey, "AT+GETPDFPWD:", "GETPDFPWD:"},
        {Command::GetMode, Form::AfterKey, "AT+GETMODE:", "GETMODE:"},
        {Command::GetUnit, Form::WithoutPrefix, "UNIT:", "UNIT:"},
        {Command::GetBootMode, Form::WithoutPrefix, "BootMode:", "BootMode:"},
        {Command::GetBootTime, Form::WithoutPrefix, "BootTime:", "BootTime:"},
        {Command::GetTime, Form::ClockReply, "", ""},
        {Command::CustomDataBegin, Form::Unexamined, "", ""},
        {Command::SetTime, Form::Unexamined, "", ""},
        {Command::SetPdfPassword, Form::Unexamined, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(commandBody(c.command).toStdString());
        const ReplyRule hid = replyRule(c.command, LinkKind::Hid);
        const ReplyRule serial = replyRule(c.command, LinkKind::Serial);
        EXPECT_EQ(hid.form, c.form);
        EXPECT_EQ(serial.form, c.form);
        EXPECT_EQ(hid.marker, QString::fromUtf8(c.hidMarker));
        EXPECT_EQ(serial.marker, QString::fromUtf8(c.serialMarker));
    }
}

TEST(ValueAfterKey, TextAfterTheFirstKeyWithEverySemicolonRemoved) {
    // Only semicolons are removed; spaces and line ends stay in the value. In the fourth row the
    // text is cut at the first key, so the second "GETSN:" belongs to the value. A key with
    // nothing behind it gives an empty value, which is not the same as no value.
    const struct {
        const char* reply;
        const char* key;
        const char* value;
    } cases[] = {
        {"AT+GETSN:QV0001;", "AT+GETSN:", "QV0001"},
        {"AT+GETSN:QV;00;01;", "AT+GETSN:", "QV0001"},
        {"GETSN:AB12\r\n", "GETSN:", "AB12\r\n"},
        {"AT+GETSN:GETSN:X", "GETSN:", "GETSN:X"},
        {"AT+GETPDFPWD:;", "AT+GETPDFPWD:", ""},
        {"noise AT+GETHIGHTEMP: -55 ;", "AT+GETHIGHTEMP:", " -55 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(valueAfterKey(QString::fromUtf8(c.reply), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.value));
    }
}

TEST(ValueAfterKey, NothingWhenTheKeyIsMissing) {
    EXPECT_EQ(valueAfterKey(QStringLiteral("GETSN:QV0001;"), QStringLiteral("AT+GETSN:")),
              std::nullopt);
    // The key has to match in letter case too.
    EXPECT_EQ(valueAfterKey(QStringLiteral("at+getsn:QV0001"), QStringLiteral("AT+GETSN:")),
              std::nullopt);
    EXPECT_EQ(valueAfterKey(QString(), QStringLiteral("GETSN:")), std::nullopt);
}

TEST(ValueWithoutPrefix, RemovesEveryOccurrenceAndKeepsSemicolons) {
    EXPECT_EQ(valueWithoutPrefix(QStringLiteral("UNIT:1"), QStringLiteral("UNIT:")),
              QStringLiteral("1"));
    EXPECT_EQ(valueWithoutPrefix(QStringLiteral("UNIT:1;"), QStringLiteral("UNIT:")),
              QStringLiteral("1;"));
    // Both copies go, unlike a search for a key, which stops at the first one.
    EXPECT_EQ(
        valueWithoutPrefix(QStringLiteral("BootMode:BootMode:0"), QStringLiteral("BootMode:")),
        QStringLiteral("0"));
    // A missing prefix is no failure: the text comes back unchanged. This form alone therefore
    // cannot show that a reply belongs to the command.
    EXPECT_EQ(valueWithoutPrefix(QStringLiteral("1"), QStringLiteral("UNIT:")),
              QStringLiteral("1"));
}

TEST(ParseWholeNumber, SignsAndWhiteSpaceOnly) {
    // White space around the number and one sign directly before the digits are allowed; anything
    // else makes the whole text no number. An empty optional keeps a failure apart from a real
    // zero, as "\t0 " and "" show.
    const struct {
        const char* text;
        std::optional<long long> number;
    } cases[] = {
        {"600", 600}, {"-55", -55}, {"+7", 7},   {" 42\r\n", 42}, {"\t0 ", 0},
        {"1;", {}},   {"", {}},     {" ", {}},   {"1.5", {}},     {"- 5", {}},
        {"12a", {}},  {"0x10", {}}, {"1 2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseWholeNumber(QString::fromUtf8(c.text)), c.number);
    }
}

TEST(SecondsToMinutes, TruncatesTowardZero) {
    EXPECT_EQ(secondsToMinutes(600), 10);
    EXPECT_EQ(secondsToMinutes(90), 1);
    EXPECT_EQ(secondsToMinutes(59), 0);
    // -90 seconds are -1.5 minutes and become -1; rounding down would give -2. For the same reason
    // -59 becomes 0.
    EXPECT_EQ(secondsToMinutes(-90), -1);
    EXPECT_EQ(secondsToMinutes(-59), 0);
    EXPECT_EQ(secondsToMinutes(43200), 720);
}

TEST(HoldsOk, TwoCapitalLettersAsAWordOfTheirOwn) {
    EXPECT_TRUE(holdsOk(QStringLiteral("OK")));
    EXPECT_TRUE(holdsOk(QStringLiteral("AT+SETTIME:OK;")));
    // The two letters stand inside a longer word here and in the next line, so they do not count.
    EXPECT_FALSE(holdsOk(QStringLiteral("LOOKUP")));
    EXPECT_FALSE(holdsOk(QStringLiteral("NOK")));
    // Here OK does stand as a word of its own, but the NOT before it turns the meaning round.
    EXPECT_FALSE(holdsOk(QStringLiteral("NOT OK")));
    EXPECT_TRUE(holdsOk(QStringLiteral("OK?NG"))); // holds OK, and refuses (reply_verdict.h)
    EXPECT_FALSE(holdsOk(QStringLiteral("ok")));
    EXPECT_FALSE(holdsOk(QStringLiteral("Ok")));
    EXPECT_FALSE(holdsOk(QStringLiteral("O K")));
    EXPECT_FALSE(holdsOk(QString()));
}

TEST(ModelPrefix, FirstTwoCharactersMarkTheHumidityModel) {
    EXPECT_EQ(modelPrefix(QStringLiteral("QV0001")), QStringLiteral("QV"));
    // A text shorter than two characters is returned whole, so a short or empty serial number
    // needs no check beforehand.
    EXPECT_EQ(modelPrefix(QStringLiteral("Q")), QStringLiteral("Q"));
    EXPECT_EQ(modelPrefix(QString()), QString());
    EXPECT_TRUE(isHumidityModel(QStringLiteral("QV")));
    // The comparison respects letter case, and one matching letter is not enough.
    EXPECT_FALSE(isHumidityModel(QStringLiteral("qv")));
    EXPECT_FALSE(isHumidityModel(QStringLiteral("QT")));
    EXPECT_FALSE(isHumidityModel(QStringLiteral("Q")));
}

TEST(AnswersStep, AKeylessReplyCountsAsNoReply) {
    const ReplyRule sn = replyRule(Command::GetSn, LinkKind::Hid);
    EXPECT_TRUE(answersStep(sn, QStringLiteral("AT+GETSN:QV0001;")));
    EXPECT_FALSE(answersStep(sn, QString()));
    // The serial form of the key is not the HID key.
    EXPECT_FALSE(answersStep(sn, QStringLiteral("GETSN:QV0001;")));
    // A late reply to the previous command is not this step's reply.
    EXPECT_FALSE(answersStep(replyRule(Command::GetStartDelay, LinkKind::Hid),
                             QStringLiteral("AT+GETTEMPPERIOD:600;")));

    // Prefix, clock and unexamined replies answer whenever they are not empty.
    EXPECT_TRUE(answersStep(replyRule(Command::GetUnit, LinkKind::Hid), QStringLiteral("1")));
    EXPECT_TRUE(
        answersStep(replyRule(Command::GetTime, LinkKind::Serial), QStringLiteral("20240305")));
    EXPECT_FALSE(answersStep(replyRule(Command::GetTime, LinkKind::Serial), QString()));
}

TEST(ReplyValue, FollowsTheRuleOfEachForm) {
    // The line end stays in the value, so whoever compares or shows a serial number read over this
    // link has to allow for it.
    EXPECT_EQ(
        replyValue(replyRule(Command::GetSn, LinkKind::Serial), QStringLiteral("GETSN:QV0001\r\n")),
        QStringLiteral("QV0001\r\n"));
    EXPECT_EQ(replyValue(replyRule(Command::GetTempPeriod, LinkKind::Hid),
                         QStringLiteral("AT+GETTEMPPERIOD:600;")),
              QStringLiteral("600"));
    // Semicolons are dropped only in the form that looks for a key. Here the ";" stays, and the
    // value is then no number.
    EXPECT_EQ(replyValue(replyRule(Command::GetUnit, LinkKind::Hid), QStringLiteral("UNIT:1;")),
              QStringLiteral("1;"));
    EXPECT_EQ(replyValue(replyRule(Command::GetBootTime, LinkKind::Hid),
                         QStringLiteral("BootTime:20240306080000")),
              QStringLiteral("20240306080000"));
    // A clock reply passes through whole, zone included; taking it apart is left to
    // splitClockReply.
    EXPECT_EQ(replyValue(replyRule(Command::GetTime, LinkKind::Hid),
                         QStringLiteral("20240305140708TZ:800")),
              QStringLiteral("20240305140708TZ:800"));
}

TEST(ReplyValue, SerialNumbersEndingInALineEndStillRead) {
    const QString value = replyValue(replyRule(Command::GetHighTemp, LinkKind::Serial),
                                     QStringLiteral("GETHIGHTEMP:-55\r\n"));
    // The value is still "-55" with its line end, which the parser accepts as white space, so
    // serial numbers need no trimming first.
    EXPECT_EQ(parseWholeNumber(value), -55);
    // The unit reply with a ";" after the digit is no number.
    EXPECT_EQ(parseWholeNumber(replyValue(replyRule(Command::GetUnit, LinkKind::Hid),
                                          QStringLiteral("UNIT:1;"))),
              std::nullopt);
}

TEST(ClockReplySplit, AtTheFirstZoneMark) {
    const ClockReplyParts parts = splitClockReply(QStringLiteral("20240305140708TZ:800\r\n"));
    EXPECT_EQ(parts.time, QStringLiteral("20240305140708"));
    // The mark "TZ:" itself ends up in neither part, and the line end stays with the zone code.
    EXPECT_EQ(parts.zoneCode, QStringLiteral("800\r\n"));
}

} // namespace
