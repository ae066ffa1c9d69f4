// The trace reaches its sink, and so the terminal, with no control character in it: what a
// logger sent is written out as the command line's output writes it, after the password in it
// was hidden.
#include "protocol/password_policy.h"
#include "seams/trace.h"
#include "tests/protocol/qstring_printing.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(TraceLines, ReachTheSinkWithTheirControlCharactersWrittenOut) {
    QStringList shown;
    Trace trace([&shown](const QString& line) { shown.append(line); });
    guardPasswordIn(trace);
    const struct {
        QString line;
        QString shown;
    } cases[] = {
        // A device ID that would retitle the terminal and ring its bell.
        {QStringLiteral("HID reply: AT+GETSN:AB\x1b]0;x\aCD;"),
         QStringLiteral("HID reply: AT+GETSN:AB\\e]0;x\\x07CD;")},
        {QStringLiteral("reply: QV\x1b[2J01\r\n"), QStringLiteral("reply: QV\\e[2J01\\x0d\\x0a")},
        {QStringLiteral("a\tb\x7f") + QChar(0x9b) + QChar(0xe9),
         QStringLiteral("a\\x09b\\x7f\\x9b") + QChar(0xe9)},
        // The serial trace's own escapes and a Windows path stay as they are.
        {QStringLiteral("reply: OK\\r\\n"), QStringLiteral("reply: OK\\r\\n")},
        {QStringLiteral("C:\\plans\\a.ftpl"), QStringLiteral("C:\\plans\\a.ftpl")},
        // The password is hidden before the escapes are written.
        {QStringLiteral("send: AT+SETPDFPWD:se\x1b"
                        "cret"),
         QStringLiteral("send: AT+SETPDFPWD:[hidden]")},
        {QStringLiteral("reply: SE\x1B"
                        "CRET\a"),
         QStringLiteral("reply: [hidden]\\x07")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        trace.line(c.line);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), c.shown);
    }
}

} // namespace
