/*
 * Checks the text that a document is written as, and which documents the writer refuses. The
 * expected layout is compared as literal text, with the line end passed in so that the result does
 * not depend on the platform. Names and percent signs that a reader would take differently must
 * make the write fail. The last test closes the circle by writing a document, reading the text and
 * comparing the two documents.
 */
#include "templates/ini_reader.h"
#include "templates/ini_writer.h"

#include <gtest/gtest.h>

namespace {

IniDocument sampleDocument() {
    IniDocument document;
    document.setValue(QStringLiteral("Setting"), QStringLiteral("tempStyle"), QStringLiteral("0"));
    document.setValue(QStringLiteral("Setting"), QStringLiteral("recordInterval"),
                      QStringLiteral("10"));
    document.setValue(QStringLiteral("PDF"), QStringLiteral("pdfTitle"), QString());
    document.setValue(QStringLiteral("PDF"), QStringLiteral("note"), QStringLiteral("50%% off"));
    return document;
}

TEST(IniWriter, WritesHeadersLowerCaseKeysAndAnEmptyLineAfterEachSection) {
    // The document is written raw: "50%%" keeps both percent signs. An empty value still gets the
    // separator with its blank, "pdftitle = ".
    const auto text = writeIni(sampleDocument(), QStringLiteral("\n"));
    ASSERT_TRUE(text.ok()) << text.error().toStdString();
    EXPECT_EQ(text->toStdString(), "[Setting]\n"
                                   "tempstyle = 0\n"
                                   "recordinterval = 10\n"
                                   "\n"
                                   "[PDF]\n"
                                   "pdftitle = \n"
                                   "note = 50%% off\n"
                                   "\n");
}

TEST(IniWriter, UsesTheGivenLineEndEverywhere) {
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("one\ntwo"));
    const auto text = writeIni(document, QStringLiteral("\r\n"));
    ASSERT_TRUE(text.ok());
    // The break inside the value becomes the given line end followed by a tab, because without an
    // indent the reader would not take "two" as a continuation of the value.
    EXPECT_EQ(text->toStdString(), "[s]\r\na = one\r\n\ttwo\r\n\r\n");
}

TEST(IniWriter, PlatformLineEndIsThatOfTextFilesHere) {
#ifdef Q_OS_WIN
    EXPECT_EQ(platformLineEnd(), QStringLiteral("\r\n"));
#else
    EXPECT_EQ(platformLineEnd(), QStringLiteral("\n"));
#endif
}

TEST(IniWriter, SetValueReplacesAKeyGivenInAnotherCase) {
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("Key"), QStringLiteral("1"));
    document.setValue(QStringLiteral("s"), QStringLiteral("KEY"), QStringLiteral("2"));
    // The counts are asserted before the elements are used, since indexing an empty list would be
    // undefined behaviour. Had the second call added an entry, the document would hold the same
    // key twice, which the reader refuses.
    ASSERT_EQ(document.sections().size(), 1u);
    ASSERT_EQ(document.sections()[0].entries.size(), 1u);
    EXPECT_EQ(document.sections()[0].entries[0].value, QStringLiteral("2"));
}

struct PercentRuleCase {
    const char* value;
    bool writable;
};

class IniWriterPercentRule : public testing::TestWithParam<PercentRuleCase> {};

// The writer checks the form of a percent sign and not whether the key it refers to exists, so
// "%(missing key is fine here)s" can be written although the document holds only the key a.
TEST_P(IniWriterPercentRule, RefusesAStrayPercentSign) {
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("a"),
                      QString::fromUtf8(GetParam().value));
    const auto text = writeIni(document);
    EXPECT_EQ(text.ok(), GetParam().writable) << GetParam().value;
    if (!text.ok()) {
        EXPECT_TRUE(text.error().contains(QStringLiteral("percent sign")))
            << text.error().toStdString();
    }
}

// Percent signs are taken from the left: "%%%%" is two pairs, while "%%%" is one pair and a stray
// sign. A reference needs a name, its closing bracket and the s.
INSTANTIATE_TEST_SUITE_P(
    Values, IniWriterPercentRule,
    testing::Values(PercentRuleCase{"no percent", true}, PercentRuleCase{"80%%", true},
                    PercentRuleCase{"%(other)s", true},
                    PercentRuleCase{"%(missing key is fine here)s", true},
                    PercentRuleCase{"%%%%", true}, PercentRuleCase{"80%", false},
                    PercentRuleCase{"%", false}, PercentRuleCase{"%%%", false},
                    PercentRuleCase{"%d", false}, PercentRuleCase{"%(a)d", false},
                    PercentRuleCase{"%()s", false}, PercentRuleCase{"%(unclosed", false}));

TEST(IniWriter, RefusesNamesThatWouldReadBackDifferently) {
    // Each key would come back as something else: outer blanks are dropped, "a=b" would end at the
    // "=", "#c" and ";c" would be comments, "[k]" a header, and a line break would split the key.
    for (const char* key : {"", " lead", "trail ", "a=b", "a:b", "#c", ";c", "[k]", "two\nlines"}) {
        IniDocument document;
        document.setValue(QStringLiteral("s"), QString::fromUtf8(key), QStringLiteral("1"));
        EXPECT_FALSE(writeIni(document).ok()) << "key " << key;
    }
    // Section names are limited less than keys, because the reader keeps everything between the
    // brackets. An empty name is no header, and a lone "\r" ends a line just as "\n" does.
    for (const char* section : {"", "two\nlines", "cr\r"}) {
        IniDocument document;
        document.addSection(QString::fromUtf8(section));
        EXPECT_FALSE(writeIni(document).ok()) << "section " << section;
    }
}

// The values are picked for what could get lost: a comment character at the start, separators, an
// empty line in the middle and an empty first line. The section "[odd] name" is written as "[[odd]
// name]" and survives because a header runs to its last bracket.
TEST(IniWriter, ReadingBackGivesTheSameDocument) {
    IniDocument document;
    document.setValue(QStringLiteral("Setting"), QStringLiteral("a"),
                      QStringLiteral("; starts like a comment"));
    document.setValue(QStringLiteral("Setting"), QStringLiteral("b"), QStringLiteral("x = y : z"));
    document.setValue(QStringLiteral("Setting"), QStringLiteral("c"), QStringLiteral("one\n\ntwo"));
    document.setValue(QStringLiteral("Setting"), QStringLiteral("d"),
                      QStringLiteral("\nafter an empty first line"));
    document.setValue(QStringLiteral("PDF"), QStringLiteral("e"),
                      QStringLiteral("温度 %(a)s 50%%"));
    document.setValue(QStringLiteral("[odd] name"), QStringLiteral("f"), QString());
    for (const QString& lineEnd :
         {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        const auto text = writeIni(document, lineEnd);
        ASSERT_TRUE(text.ok()) << text.error().toStdString();
        const auto back = readIni(*text);
        ASSERT_TRUE(back.ok()) << back.error().toStdString();
        // The raw values are compared, so %(a)s has to come back unresolved.
        EXPECT_EQ(*back, document);
    }
}

} // namespace
