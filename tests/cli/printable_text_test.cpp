/*
 * Checks how control characters are written out for a terminal and in JSON. printableText is tried
 * in its default form, which doubles backslashes so that different texts stay different, and with
 * Backslashes::Kept, which leaves them single. printableJson is held to a further rule: its output
 * has to parse back into the document it was made from. The tests share no state, and each
 * compares results with texts written out in the test itself.
 */
#include "seams/printable_json.h"
#include "seams/printable_text.h"
#include "tests/protocol/qstring_printing.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(PrintableText, WritesControlCharactersOutAndLeavesTheRest) {
    // Escape becomes \e and the other controls \x with two lower-case hex digits, tab and line
    // feed included. The rows sit on the edges of the ranges: 0x1f is written out and 0x20 is not,
    // 0x9f is and 0xa0 is not.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("QV0001"), QStringLiteral("QV0001")},
        {QString(), QString()},
        {QStringLiteral("\x1b[2J"), QStringLiteral("\\e[2J")},
        {QStringLiteral("ID\a"), QStringLiteral("ID\\x07")},
        {QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("\\x00x")},
        {QStringLiteral("a\tb\r\nc"), QStringLiteral("a\\x09b\\x0d\\x0ac")},
        {QStringLiteral("\x1f\x20"), QStringLiteral("\\x1f ")},
        {QStringLiteral("~\x7f"), QStringLiteral("~\\x7f")},
        {QString(QChar(0x80)) + QChar(0x9b) + QChar(0x9f), QStringLiteral("\\x80\\x9b\\x9f")},
        {QString(QChar(0xa0)) + QStringLiteral("\u00e9\u2103"),
         QString(QChar(0xa0)) + QStringLiteral("\u00e9\u2103")},
        {QStringLiteral("C:\\logs"), QStringLiteral("C:\\\\logs")},
        {QStringLiteral("\\e"), QStringLiteral("\\\\e")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(printableText(c.text), c.shown);
    }
}

TEST(PrintableText, KeepsBackslashesWhenAskedAndStillLetsNoControlCharacterThrough) {
    // Text that already spells its escapes, such as OK\r\n typed with backslashes, is not doubled
    // here. The price is that a real escape character and a typed \e look the same in this form.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("C:\\logs\\runs.csv"), QStringLiteral("C:\\logs\\runs.csv")},
        {QStringLiteral("OK\\r\\n"), QStringLiteral("OK\\r\\n")},
        {QStringLiteral("AB\x1b]0;x\aCD"), QStringLiteral("AB\\e]0;x\\x07CD")},
        {QStringLiteral("a\tb\r\n") + QChar(0x85), QStringLiteral("a\\x09b\\x0d\\x0a\\x85")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(printableText(c.text, Backslashes::Kept), c.shown);
    }
}

TEST(PrintableText, DistinctTextsStayDistinct) {
    // The escapes are not ambiguous: text that looks like an escape is itself escaped.
    const QStringList texts = {QStringLiteral("\x1b"), QStringLiteral("\\e"),
                               QStringLiteral("\\x1b"), QStringLiteral("\\\x1b")};
    // The four come out as \e, \\e, \\x1b and \\\e. Were backslashes not doubled, the first two
    // would both read \e.
    QStringList shown;
    for (const QString& text : texts) {
        shown.append(printableText(text));
    }
    // Dropping duplicates shortens the list if two texts came out alike, so an unchanged size
    // proves that they all differ.
    shown.removeDuplicates();
    EXPECT_EQ(shown.size(), texts.size()) << shown.join(QLatin1Char(' ')).toStdString();
}

// JSON has every control character escaped, Qt's writer leaving DEL and the C1 controls as
// they are, and reads back as the same document.
TEST(PrintableJson, EscapesEveryControlCharacterAndReadsBackTheSame) {
    const QString hostile = QStringLiteral("a\x1b[2J\a\r\n\t") + QChar(0x7f) + QChar(0x85) +
                            QChar(0x9b) + QChar(0x9f) + QChar(0xa0) + QStringLiteral("\u00e9\\\"");
    // The text stands as a value, as a key and inside an array, so escaping that covered values
    // alone would be caught.
    const QJsonDocument document(QJsonObject{
        {QStringLiteral("deviceId"), hostile},
        {hostile, QJsonArray{hostile, 1}},
    });
    for (const auto format : {QJsonDocument::Compact, QJsonDocument::Indented}) {
        SCOPED_TRACE(format == QJsonDocument::Compact ? "compact" : "indented");
        const QString text = printableJson(document, format);

        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            // Line feed is allowed because the indented form uses it for layout.
            EXPECT_FALSE((unit < 0x20 && unit != u'\n') || (unit >= 0x7f && unit <= 0x9f))
                << "U+" << std::hex << static_cast<unsigned>(unit) << " in " << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("\\u007f\\u0085\\u009b\\u009f")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QChar(0xa0))) << "no control, left as it is";
        QJsonParseError error{};
        // Comparing whole documents shows that the escapes decode to the original characters, in
        // the key as well as in the values.
        EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8(), &error), document);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
    }
}

} // namespace
