/*
 * Pins both halves of the HID framing. Outgoing, buildOutputReport must give 62 bytes: a zero, the
 * command with one byte per character, then zeros, and it must throw HidCommandError for text that
 * cannot be framed. Incoming, replyTextFromInputReport must drop the first byte whatever it holds,
 * strip NULs and read the rest as Latin-1. Both are called directly on literals, without a device.
 */
#include "link/hid_framing.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const HidReport& report) {
    return QByteArray(reinterpret_cast<const char*>(report.data()),
                      static_cast<qsizetype>(report.size()));
}

TEST(HidFraming, CommandFollowsTheReportIdAndTheRestIsZero) {
    const HidReport report = buildOutputReport(QStringLiteral("AT+GETSN:"));
    QByteArray expected(62, '\0');
    expected.replace(1, 9, "AT+GETSN:");
    EXPECT_EQ(bytesOf(report), expected);
}

TEST(HidFraming, SixtyOneCharactersFillTheReport) {
    // 3 + 58 = 61 characters, the longest command accepted: with the report ID in front they use
    // up all 62 bytes, so no zero follows the text.
    const QString command = QStringLiteral("AT+") + QString(58, u'7');
    const HidReport report = buildOutputReport(command);
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(bytesOf(report).mid(1), command.toLatin1());
}

TEST(HidFraming, CharactersUpTo255TravelAsTheirCode) {
    // The ASCII prefix has 13 characters and fills bytes 1 to 13, so the degree sign lands at 14.
    const HidReport report = buildOutputReport(QStringLiteral("AT+SETPDFPWD:\u00B0\u00FF"));
    EXPECT_EQ(report[14], 0xB0);
    EXPECT_EQ(report[15], 0xFF);
    EXPECT_EQ(report[16], 0);
}

TEST(HidFraming, CommandsThatCannotBeFramedAreRefused) {
    const QString tooLong = QStringLiteral("AT+") + QString(59, u'7'); // 62 characters
    EXPECT_THROW(buildOutputReport(tooLong), HidCommandError);
    EXPECT_THROW(buildOutputReport(QStringLiteral("AT+SETPDFPWD:\u0100")), HidCommandError);
    EXPECT_THROW(buildOutputReport(QStringLiteral("AT+SETPDFPWD:\u6E29")), HidCommandError);
}

struct ReplyCase {
    const char* name;
    QByteArray report;
    QString text;
};

class HidReplyText : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(HidReplyText, IsThePayloadAsLatin1WithoutNuls) {
    EXPECT_EQ(replyTextFromInputReport(GetParam().report), GetParam().text);
}

// The arrays with NULs pass their length, since a plain C string would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, HidReplyText,
    ::testing::Values(
        ReplyCase{"TrailingFill", QByteArray("\0OK\0\0\0\0", 7), QStringLiteral("OK")},
        ReplyCase{"NulBetween", QByteArray("\0O\0K\0", 5), QStringLiteral("OK")},
        ReplyCase{"DegreeSign",
                  QByteArray("\0"
                             "25\xB0"
                             "C",
                             5),
                  QStringLiteral("25\u00B0C")},
        ReplyCase{"HighBytes", QByteArray("\0\xFF\x80", 3), QStringLiteral("\u00FF\u0080")},
        ReplyCase{"OnlyNuls", QByteArray(62, '\0'), QString()},
        ReplyCase{"ReportIdOnly", QByteArray(1, '\0'), QString()},
        ReplyCase{"FirstByteIsNeverText", QByteArray("XAT+GETSN:QV1;"),
                  QStringLiteral("AT+GETSN:QV1;")}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

} // namespace
