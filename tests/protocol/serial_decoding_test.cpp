/*
 * Checks how the bytes of a serial line become text. The lenient decoder puts a replacement
 * character where bytes are not valid UTF-8, the strict one gives no value at all, and the trace
 * form writes the bytes out as visible escapes. One case goes on into valueAfterKey to show that
 * damage in a line stays visible in the value read from it.
 */
#include "protocol/reply_values.h"
#include "protocol/serial_decoding.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>

namespace {

const QChar replacement(0xFFFD);

TEST(DecodeReplyLine, KeepsLineEndsAndReadsMultiByteCharacters) {
    EXPECT_EQ(decodeReplyLine(QByteArray("GETSN:AB12\r\n")), QStringLiteral("GETSN:AB12\r\n"));
    EXPECT_EQ(decodeReplyLine(QByteArray("GETPDFPWD:\xC3\xA9t\xC3\xA9;")),
              QStringLiteral("GETPDFPWD:\u00E9t\u00E9;"));
    EXPECT_EQ(decodeReplyLine(QByteArray()), QString());
}

TEST(DecodeReplyLine, InvalidBytesBecomeTheReplacementCharacter) {
    // The literal is split because a hex escape takes in all hex digits that follow it, and would
    // swallow the "01".
    const QString value = decodeReplyLine(QByteArray("GETSN:QV\xFF"
                                                     "01\r\n"));
    EXPECT_EQ(value.left(8), QStringLiteral("GETSN:QV"));
    EXPECT_EQ(value.at(8), replacement);
    EXPECT_TRUE(value.endsWith(QStringLiteral("01\r\n")));

    // A multi-byte sequence cut short at the end of the line is replaced too, not held back.
    const QString cut = decodeReplyLine(QByteArray("GETSN:\xE6\x97"));
    EXPECT_TRUE(cut.startsWith(QStringLiteral("GETSN:")));
    EXPECT_TRUE(cut.contains(replacement));
}

TEST(DecodeReplyLine, ReplacementCharacterReachesTheReadValue) {
    const QString reply = decodeReplyLine(QByteArray("GETPDFPWD:ab\x80;\r\n"));
    const std::optional<QString> value = valueAfterKey(reply, QStringLiteral("GETPDFPWD:"));
    ASSERT_TRUE(value);
    // The semicolon is dropped from the value, but the line end behind it stays.
    EXPECT_EQ(*value, QStringLiteral("ab") + replacement + QStringLiteral("\r\n"));
}

TEST(DecodeReplyLineStrict, FailsOnAnyInvalidByte) {
    EXPECT_EQ(decodeReplyLineStrict(QByteArray("GETMODE:1;\r\n")),
              QStringLiteral("GETMODE:1;\r\n"));
    // An empty line is valid and gives an empty string, which differs from nullopt.
    EXPECT_EQ(decodeReplyLineStrict(QByteArray()), QString());
    EXPECT_EQ(decodeReplyLineStrict(QByteArray("GETMODE:\xFF\r\n")), std::nullopt);
    EXPECT_EQ(decodeReplyLineStrict(QByteArray("GETMODE:\xE6\x97")), std::nullopt);
    EXPECT_EQ(decodeReplyLineStrict(QByteArray("\xC0\xAF")), std::nullopt); // overlong "/"
}

TEST(RawLineForTrace, ShowsEveryByteVisibly) {
    EXPECT_EQ(rawLineForTrace(QByteArray("OK\r\n")), QStringLiteral("OK\\r\\n"));
    // A backslash is doubled, so an escape cannot be confused with the same characters sent
    // literally.
    EXPECT_EQ(rawLineForTrace(QByteArray("a\\b\t\x01\xFF")), QStringLiteral("a\\\\b\\t\\x01\\xff"));
    EXPECT_EQ(rawLineForTrace(QByteArray()), QString());
}

} // namespace
