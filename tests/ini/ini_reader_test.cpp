/*
 * Checks how INI text is turned into a document and which texts are refused. Two tables drive the
 * parameterised tests: accepted texts are compared through dumpIni, which puts the whole document
 * into one line, and refused texts through a part of the error message, often with its line
 * number. Two single tests then look up sections and keys in a document that was read, where
 * section names must match exactly and keys match in any case.
 */
#include "templates/ini_reader.h"
#include "tests/ini/ini_dump.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* name;
    const char* text;
    // Headers and entries are joined by "|", and a line break inside a value shows as a backslash
    // and an n, hence the "\\n" in the rows.
    const char* expected; // dumpIni of the result
};

class IniReaderReads : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReaderReads, GivesTheDocument) {
    const ReadCase& c = GetParam();
    const auto document = readIni(QString::fromUtf8(c.text));
    ASSERT_TRUE(document.ok()) << document.error().toStdString();
    EXPECT_EQ(dumpIni(*document).toStdString(), c.expected);
}

// Indentation decides whether a line continues a value: "  b" below "key = a" gives "a\nb", while
// two keys with the same indent stay two keys. An empty line counts as part of a value only when
// more of the value follows, and a comment line within a value vanishes without leaving a break.
// The key ends at the first "=" or ":", so "x : y=z" gives x the value "y=z".
const ReadCase readCases[] = {
    {"Empty", "", ""},
    {"OnlyBlankLinesAndComments", "\n  \n# note\n; note\n", ""},
    {"SectionWithoutKeys", "[a]\n", "[a]"},
    {"EqualsSeparator", "[s]\nkey=value\n", "[s]|key=value"},
    {"ColonSeparator", "[s]\nkey: value\n", "[s]|key=value"},
    {"FirstSeparatorWins", "[s]\na = b:c=d\nx : y=z\n", "[s]|a=b:c=d|x=y=z"},
    {"BlanksAroundKeyAndValueDropped", "[s]\n  key \t=   some value  \t\n", "[s]|key=some value"},
    {"KeysInLowerCase", "[s]\nRecordInterval = 5\n", "[s]|recordinterval=5"},
    {"SectionNameKeptExactly", "[Setting]\n[setting]\n[ PARA ]\n", "[Setting]|[setting]|[ PARA ]"},
    {"HeaderTakesUpToTheLastBracket", "[a]b]\n[c] trailing\n", "[a]b]|[c]"},
    {"EmptyValue", "[s]\nkey =\nother:\n", "[s]|key=|other="},
    {"EmptyLinesAnywhere", "\n\n[s]\n\nkey = 1\n\n\nnext = 2\n\n", "[s]|key=1|next=2"},
    {"FullLineComments", "# top\n[s]\n; one\n  # indented\nkey = 1\n", "[s]|key=1"},
    {"CommentCharactersAfterAKeyBelongToTheValue", "[s]\nkey = 1 ; not a comment # nor this\n",
     "[s]|key=1 ; not a comment # nor this"},
    {"ValueMayStartWithACommentCharacter", "[s]\nkey = #1\n", "[s]|key=#1"},
    {"ContinuationJoinedWithLineBreak", "[s]\nkey = first\n  second\n\tthird\n",
     "[s]|key=first\\nsecond\\nthird"},
    {"EmptyLineInsideAContinuedValue", "[s]\nkey = a\n\n  b\n", "[s]|key=a\\n\\nb"},
    {"EmptyLinesAtTheEndOfAValueDropped", "[s]\nkey = a\n  b\n\n\nnext = c\n",
     "[s]|key=a\\nb|next=c"},
    {"CommentInsideAContinuationSkipped", "[s]\nkey = a\n  # note\n  b\n", "[s]|key=a\\nb"},
    {"ContinuationOfAnEmptyValue", "[s]\nkey =\n  b\n", "[s]|key=\\nb"},
    {"IndentedHeaderContinuesTheValue", "[s]\nkey = a\n  [t]\n", "[s]|key=a\\n[t]"},
    {"SameIndentIsANewKey", "[s]\n  a = 1\n  b = 2\n", "[s]|a=1|b=2"},
    {"IndentedKeyAfterHeader", "[s]\n   a = 1\n", "[s]|a=1"},
    {"SameKeyInTwoSections", "[s]\na = 1\n[t]\na = 2\n", "[s]|a=1|[t]|a=2"},
    {"PercentFormsKeptRaw", "[s]\na = 80%\n", "[s]|a=80%"},
    {"LineEndsCrLf", "[s]\r\na = 1\r\n  b\r\n", "[s]|a=1\\nb"},
    {"LineEndsCr", "[s]\ra = 1\r  b\r", "[s]|a=1\\nb"},
    {"LineEndsMixed", "[s]\r\na = 1\rb = 2\nc = 3", "[s]|a=1|b=2|c=3"},
    {"EmptyLineAsCrLfInsideAValue", "[s]\r\na = x\r\n\r\n  y\r\n", "[s]|a=x\\n\\ny"},
    {"NonAsciiText", "[Настройка]\nключ = 温度\n", "[Настройка]|ключ=温度"},
};

// The row names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Rules, IniReaderReads, testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    const char* text;
    const char* errorPart; // a part of the message that tells the reason
};

class IniReaderRejects : public testing::TestWithParam<RejectCase> {};

TEST_P(IniReaderRejects, WithAReason) {
    const RejectCase& c = GetParam();
    const auto document = readIni(QString::fromUtf8(c.text));
    // Must stop the test here, because error() is only meaningful for a result that failed.
    ASSERT_FALSE(document.ok());
    EXPECT_TRUE(document.error().contains(QString::fromUtf8(c.errorPart)))
        << document.error().toStdString();
}

const RejectCase rejectCases[] = {
    {"KeyBeforeFirstHeader", "a = 1\n[s]\n", "Line 1: a line stands before the first"},
    {"IndentedLineBeforeFirstHeader", "\n  a = 1\n[s]\n", "Line 2: a line stands before"},
    {"TextBeforeFirstHeader", "hello\n", "before the first section header"},
    {"LineOfNoKnownKind", "[s]\na = 1\njust words\n", "Line 3: the line is neither"},
    {"HeaderWithoutClosingBracket", "[s\n", "before the first section header"},
    {"EmptyHeader", "[s]\n[]\n", "Line 2: the line is neither"},
    {"KeyLineWithoutKey", "[s]\n= 1\n", "Line 2: the key line has no key"},
    {"SectionGivenTwice", "[s]\na = 1\n[t]\n[s]\n", "Line 4: the section [s] is given twice"},
    {"KeyGivenTwice", "[s]\na = 1\nb = 2\na = 3\n", "Line 4: the key \"a\" is given twice"},
    {"KeyGivenTwiceInOtherCase", "[s]\nKey = 1\nkEY: 2\n", "the key \"key\" is given twice"},
    {"LineNumbersCountCrLf", "[s]\r\na = 1\r\n\r\nwords\r\n", "Line 4:"},
};

INSTANTIATE_TEST_SUITE_P(UnreadableForms, IniReaderRejects, testing::ValuesIn(rejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniReader, UpperCaseSectionIsNotTheLowerCaseOne) {
    const auto document = readIni(QStringLiteral("[setting]\na = 1\n"));
    ASSERT_TRUE(document.ok());
    // A section that does not exist gives a null pointer, so callers have to test the result
    // before using it.
    EXPECT_EQ(document->section(QStringLiteral("Setting")), nullptr);
    EXPECT_FALSE(document->value(QStringLiteral("Setting"), QStringLiteral("a")).ok());
}

TEST(IniReader, KeysAreFoundWithoutRegardToCase) {
    const auto document = readIni(QStringLiteral("[s]\nRECORDINTERVAL = 5\n"));
    ASSERT_TRUE(document.ok());
    // The key is written in upper case and asked for in mixed case; both have to meet in the same
    // stored key.
    EXPECT_EQ(document->rawValue(QStringLiteral("s"), QStringLiteral("recordInterval")),
              QStringLiteral("5"));
    // A missing key gives no value at all, which keeps it apart from a key that is present with an
    // empty value.
    EXPECT_EQ(document->rawValue(QStringLiteral("s"), QStringLiteral("other")), std::nullopt);
}

} // namespace
