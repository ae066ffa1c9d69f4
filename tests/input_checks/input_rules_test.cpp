/*
 * Table-driven GoogleTest checks that pin down how typed settings are accepted or refused: minute
 * ranges, GBK byte lengths, PDF texts, passwords, title colours, temperatures and the order of
 * alarm limits. Most tests walk a local table of inputs and expected results, and stream the input
 * or a case name so that a failure identifies its row. Several rows break two rules at once, which
 * fixes the order in which the rules are tested as well as the rules themselves. The temperature
 * tests also compare trace lines, so the wording and order of those lines are part of what is
 * checked.
 */
#include "settings/input_rules.h"
#include "tests/input_checks/printing.h"
#include "tests/support/capturing_trace.h"

#include <gtest/gtest.h>

namespace {

// The count applies to the whole decoded string, not to its bytes: a three-byte UTF-8 character
// repeated 20 times gives 20 characters, which GBK encodes in 40 bytes.
QString repeated(const char* utf8, int times) {
    return QString::fromUtf8(utf8).repeated(times);
}

// Outside the basic plane, so QString holds it as two UTF-16 units. That matters wherever a length
// is tested.
const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, outside GBK
const QString hangul = QString::fromUtf8("\xED\x95\x9C");    // U+D55C, outside GBK
const QString chinese = QString::fromUtf8("\xE6\xB8\xA9");   // 温
// Built from a QChar because valid UTF-8 cannot express half of a surrogate pair.
const QString loneSurrogate = QString(QChar(0xD800));

TEST(Durations, AcceptOnlyDigitsWithinTheirRange) {
    struct Case {
        QString text;
        int lowest;
        int highest;
        // No value means the text is refused. This keeps a refusal apart from a valid zero: "0"
        // gives no value for the recording interval but 0 for the start delay.
        std::optional<int> minutes;
    };
    // Both ends of a range are accepted and the next number up is refused, as with 720 and 721.
    // Leading zeros are harmless, so "010" is 10, while signs, spaces and full-width digits are
    // refused even where a lenient number parser would take them. The 23-digit row needs overflow
    // to end in a refusal, not in a wrapped number.
    const Case cases[] = {
        // Recording interval.
        {"0", minRecordInterval, maxRecordInterval, std::nullopt},
        {"1", minRecordInterval, maxRecordInterval, 1},
        {"61", minRecordInterval, maxRecordInterval, 61},
        {"720", minRecordInterval, maxRecordInterval, 720},
        {"721", minRecordInterval, maxRecordInterval, std::nullopt},
        {"010", minRecordInterval, maxRecordInterval, 10},
        {"+10", minRecordInterval, maxRecordInterval, std::nullopt},
        {" 10", minRecordInterval, maxRecordInterval, std::nullopt},
        {"10 ", minRecordInterval, maxRecordInterval, std::nullopt},
        {"", minRecordInterval, maxRecordInterval, std::nullopt},
        {"1.5", minRecordInterval, maxRecordInterval, std::nullopt},
        {"-1", minRecordInterval, maxRecordInterval, std::nullopt},
        {QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x90"), minRecordInterval, maxRecordInterval,
         std::nullopt}, // full-width "10"
        {"99999999999999999999999", minRecordInterval, maxRecordInterval, std::nullopt},
        // Start delay.
        {"0", minStartDelay, maxStartDelay, 0},
        {"300", minStartDelay, maxStartDelay, 300},
        {"1440", minStartDelay, maxStartDelay, 1440},
        {"1441", minStartDelay, maxStartDelay, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(minutesInRange(c.text, c.lowest, c.highest), c.minutes)
            << c.text.toStdString() << " in " << c.lowest << ".." << c.highest;
    }
}

TEST(GbkLength, CountsBytesOfARealGbkEncoding) {
    struct Case {
        QString text;
        std::optional<qsizetype> bytes;
    };
    // ASCII counts one byte and a Chinese or full-width character two, so the mixed row is 2 + 2 +
    // 1 + 1 = 6. Its literal is split before "ab" because a and b are hex digits and would
    // otherwise be read as part of the \xA6 escape.
    const Case cases[] = {
        {"", 0},
        {QString::fromUtf8("\xE6\xB8\xA9\xE5\xBA\xA6"
                           "ab"),
         6}, // 温度ab
        {repeated("\xE6\xB8\xA9", 20), 40},
        {repeated("\xE6\xB8\xA9", 21), 42},
        {repeated("a", 41), 41},
        {QString::fromUtf8("\xEF\xBC\xA1"), 2}, // full-width A
        {emoji, std::nullopt},
        {hangul, std::nullopt},
        {"a" + emoji + "b", std::nullopt},
        {loneSurrogate, std::nullopt},
        {"ab" + loneSurrogate, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbkByteLength(c.text), c.bytes) << c.text.toStdString();
        // Ties the two functions together: a text is encodable exactly when it has a byte length.
        // The empty text has length 0 and therefore still counts as encodable.
        EXPECT_EQ(isGbkEncodable(c.text), c.bytes.has_value()) << c.text.toStdString();
    }
}

TEST(PdfTexts, TestDoublePoundThenEncodingThenLength) {
    struct Case {
        QString text;
        int limit;
        PdfTextVerdict verdict;
    };
    // Limits are inclusive and count GBK bytes, not characters: for the title, 18 letters plus one
    // Chinese character make 20 bytes and pass, while 19 letters plus the same character make 21
    // and fail. Rows with two faults fix the precedence: hangul with "##" reports the double
    // pound, and 60 letters with hangul report the encoding, not the length.
    const Case cases[] = {
        {repeated("\xE6\xB8\xA9", 20), LEN_COMPANY_NAME, PdfTextVerdict::Valid},
        {repeated("\xE6\xB8\xA9", 21), LEN_COMPANY_NAME, PdfTextVerdict::TooLong},
        {repeated("a", 40), LEN_COMPANY_NAME, PdfTextVerdict::Valid},
        {repeated("a", 41), LEN_COMPANY_NAME, PdfTextVerdict::TooLong},
        {repeated("a", 31), LEN_URL, PdfTextVerdict::TooLong},
        {repeated("a", 19) + chinese, LEN_PDF_TITLE, PdfTextVerdict::TooLong},
        {repeated("a", 18) + chinese, LEN_PDF_TITLE, PdfTextVerdict::Valid},
        {repeated("a", 50), LEN_SHIPMENT_ID, PdfTextVerdict::Valid},
        {"", LEN_URL, PdfTextVerdict::Valid},
        {"#1 #2", LEN_URL, PdfTextVerdict::Valid},
        {"##", LEN_URL, PdfTextVerdict::DoublePound},
        {"a##b", LEN_URL, PdfTextVerdict::DoublePound},
        {repeated("a", 60) + "##", LEN_URL, PdfTextVerdict::DoublePound},
        {hangul + "##", LEN_URL, PdfTextVerdict::DoublePound},
        {"Acme " + emoji, LEN_COMPANY_NAME, PdfTextVerdict::Unencodable},
        {repeated("a", 60) + hangul, LEN_COMPANY_NAME, PdfTextVerdict::Unencodable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkPdfText(c.text, c.limit), c.verdict) << c.text.toStdString();
    }
}

TEST(Passwords, TestDoublePoundThenCharactersThenLength) {
    struct Case {
        QString text;
        PasswordVerdict verdict;
    };
    // Precedence runs from double pound to bad character and only then to the length or
    // only-spaces verdicts. So 30 letters plus a line feed is a bad character, 21 spaces are only
    // spaces and not too long, and a tab between spaces is a bad character. An empty password is
    // valid and does not count as only spaces. The NUL row passes its size of 9 because fromUtf8
    // would otherwise stop at the NUL.
    const Case cases[] = {
        {"", PasswordVerdict::Valid},
        {repeated("p", 20), PasswordVerdict::Valid},
        {"#secret#", PasswordVerdict::Valid},
        {repeated("p", 21), PasswordVerdict::TooLong},
        {repeated("p", 24) + chinese, PasswordVerdict::BadCharacter},
        {QString::fromUtf8("caf\xC3\xA9"), PasswordVerdict::BadCharacter},
        {"pass##word", PasswordVerdict::DoublePound},
        {repeated("p", 24) + chinese + "##", PasswordVerdict::DoublePound},
        // NUL, CR and LF would cut the password or break its command line: the character
        // verdict, before the length.
        {QString::fromUtf8("pass\0word", 9), PasswordVerdict::BadCharacter},
        {"pass\rword", PasswordVerdict::BadCharacter},
        {"pass\nword", PasswordVerdict::BadCharacter},
        {"word\r\n", PasswordVerdict::BadCharacter},
        {repeated("p", 30) + "\n", PasswordVerdict::BadCharacter},
        {"pass\n##", PasswordVerdict::DoublePound},
        // Only what the logger keeps and gives back unchanged: a read removes every ";", and
        // tab, escape and delete are control characters.
        {"pass;word", PasswordVerdict::BadCharacter},
        {";", PasswordVerdict::BadCharacter},
        {"pass\tword", PasswordVerdict::BadCharacter},
        {"pass\x1bword", PasswordVerdict::BadCharacter},
        {"pass\x7fword", PasswordVerdict::BadCharacter},
        {" !\"$%&'()*+,-./:<=>?", PasswordVerdict::Valid},
        {"@[\\]^_`{|}~", PasswordVerdict::Valid},
        {"Az09 pass", PasswordVerdict::Valid},
        {" ", PasswordVerdict::OnlySpaces},
        {"   ", PasswordVerdict::OnlySpaces},
        {repeated(" ", 21), PasswordVerdict::OnlySpaces},
        {"  pw  ", PasswordVerdict::Valid},
        {" \t ", PasswordVerdict::BadCharacter},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkPassword(c.text), c.verdict) << c.text.toStdString();
    }
}

TEST(TitleColour, IsUpperCasedThenNeedsSixHexCharacters) {
    struct Case {
        QString typed;
        QString upperCased;
        ColourVerdict verdict;
    };
    // The emoji row has six characters but seven UTF-16 units, so testing QString::size() ahead of
    // the characters would wrongly report the length. In the last row the full-width letter is a
    // separate literal, since the F after it would otherwise extend the hex escape.
    const Case cases[] = {
        {"ff9a23", "FF9A23", ColourVerdict::Valid},
        {"223E7D", "223E7D", ColourVerdict::Valid},
        {"FF9A2", "FF9A2", ColourVerdict::WrongLength},
        {"FF9A234", "FF9A234", ColourVerdict::WrongLength},
        {"", "", ColourVerdict::WrongLength},
        {"#FF9A2", "#FF9A2", ColourVerdict::WrongCharacter},
        {"ff9a2g", "FF9A2G", ColourVerdict::WrongCharacter},
        {" FF9A2", " FF9A2", ColourVerdict::WrongCharacter},
        // Six characters, one of them outside the basic plane.
        {"FF9A2" + emoji, "FF9A2" + emoji, ColourVerdict::WrongCharacter},
        // Full-width letters upper-case to full-width, which are not hex digits.
        {QString::fromUtf8("\xEF\xBD\x86") + "F9A23", QString::fromUtf8("\xEF\xBC\xA6") + "F9A23",
         ColourVerdict::WrongCharacter},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upperCasedColour(c.typed), c.upperCased) << c.typed.toStdString();
        // The check receives the upper-cased text, so these rows do not settle what it says about
        // lower-case input passed directly.
        EXPECT_EQ(checkTitleColour(upperCasedColour(c.typed)), c.verdict) << c.typed.toStdString();
    }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own capture, but
// the lines of all cases within one test pile up in it.
class TemperatureParser : public ::testing::Test {
  protected:
    // Routes the parser's trace into the fixture's capture, so a test can read back the lines
    // after the call.
    TemperatureEntry parse(const QString& text) {
        return readTemperatureEntry(text, capture.trace);
    }

    CapturingTrace capture;
};

TEST_F(TemperatureParser, GivesTenthsForEveryWorkedValue) {
    struct Case {
        QString text;
        int tenths;
    };
    // The sign has to cover the fraction too: "-5.5" is -(50 + 5) = -55, not -50 + 5 = -45. In
    // "-0.5" the integer part is zero and cannot carry the sign, yet the result must be -5. The
    // limits 70 and -30 are themselves accepted.
    const Case cases[] = {
        {"25", 250}, {"25.5", 255}, {"-5.5", -55}, {"007.5", 75}, {"-0", 0},
        {"70", 700}, {"-30", -300}, {"0.0", 0},    {"-0.5", -5},  {"69.9", 699},
    };
    for (const Case& c : cases) {
        const TemperatureEntry entry = parse(c.text);
        EXPECT_EQ(entry.tenths, c.tenths) << c.text.toStdString();
        EXPECT_FALSE(entry.warn) << c.text.toStdString();
        EXPECT_TRUE(capture.anyLineContains(c.text)) << c.text.toStdString();
    }
}

TEST_F(TemperatureParser, RejectsWithAWarningAndTracesTheReason) {
    struct Case {
        QString text;
        QString reason;
    };
    // The reason depends on what follows the first point: "1.2.3" leaves "2.3", which is too long,
    // while "1.." leaves a single character that is not a digit. A number too large for an int
    // must still be reported as out of range, not as a bad integer part.
    const Case cases[] = {
        {"70.1", "out of range"},
        {"-30.1", "out of range"},
        {"100", "out of range"},
        {"99999999999999999999999", "out of range"},
        {"25.55", "decimal part too long"},
        {"1.2.3", "decimal part too long"},
        {"25.", "conversion failure"},
        {"1..", "conversion failure"},
        {"2.x", "conversion failure"},
        {".5", "bad integer part"},
        {"+5", "bad integer part"},
        {" 5", "bad integer part"},
        {"-", "bad integer part"},
        {"--5", "bad integer part"},
        {"abc", "bad integer part"},
        {QString::fromUtf8("\xEF\xBC\x95"), "bad integer part"}, // full-width 5
    };
    for (const Case& c : cases) {
        const TemperatureEntry entry = parse(c.text);
        EXPECT_EQ(entry.tenths, std::nullopt) << c.text.toStdString();
        EXPECT_TRUE(entry.warn) << c.text.toStdString();
        // Looks at the last line only, because earlier cases have left theirs in the same capture.
        // The rejection must therefore be the final thing traced.
        EXPECT_EQ(capture.lines().last(), "temperature rejected: " + c.reason)
            << c.text.toStdString();
    }
}

TEST_F(TemperatureParser, TracesTheValueBeforeTheRangeTest) {
    EXPECT_EQ(parse("70.1").tenths, std::nullopt);
    // Compares the whole list, so an extra, missing or reordered line fails. The value 701 is
    // traced although it is above the 700 limit and is then rejected.
    EXPECT_EQ(capture.lines(), QStringList({"temperature text: 70.1", "temperature value: 701",
                                            "temperature rejected: out of range"}));
}

// Neither an empty nor a rejected text yields tenths, so the warn flag is what tells them apart.
TEST_F(TemperatureParser, EmptyTextGivesNoValueAndNoWarning) {
    const TemperatureEntry entry = parse("");
    EXPECT_EQ(entry.tenths, std::nullopt);
    EXPECT_FALSE(entry.warn);
}

TEST(AlarmOrder, RunsOnlyWhenH1IsEnabled) {
    struct Case {
        const char* name;
        int h2enable, h1enable, l2enable;
        // The rows are filled by position, and the temperatures run H2, H1, L1, L2 while the
        // enable flags run H2, H1, L2. Swapping fields here would silently change what every row
        // means.
        FieldValue h2temp, h1temp, l1temp, l2temp, h1humi, l1humi;
        AlarmOrderVerdict verdict;
    };
    using V = AlarmOrderVerdict;
    // With H1 on, H1 must be strictly above L1, H2 above H1 if H2 is on, and L2 below L1 if L2 is
    // on; humidity is judged after temperature. Humidity is compared as whole numbers: as text,
    // "9" would sort above "10". The row with an empty low humidity shows that a failed conversion
    // must itself be refused, since reading it as 0 would let 80 pass.
    const Case cases[] = {
        {"H1 off, H1 below L1", 0, 0, 0, 0, 100, 200, 0, "abc", "xyz", V::Valid},
        {"H1 off, H2 and L2 out of order", 1, 0, 1, -100, 100, 50, 300, "0", "0", V::Valid},
        {"ordered", 0, 1, 0, 0, 300, 100, 0, "100", "20", V::Valid},
        {"equal temperatures", 0, 1, 0, 0, 100, 100, 0, "100", "20", V::TemperatureOrder},
        {"H1 below L1", 0, 1, 0, 0, 99, 100, 0, "100", "20", V::TemperatureOrder},
        {"temperature first", 0, 1, 0, 0, 99, 100, 0, "9", "10", V::TemperatureOrder},
        {"humidity 9 over 10", 0, 1, 0, 0, 300, 100, 0, "9", "10", V::HumidityOrder},
        {"equal humidity", 0, 1, 0, 0, 300, 100, 0, "50", "50", V::HumidityOrder},
        {"humidity compared as numbers", 0, 1, 0, 0, 300, 100, 0, "100", "9", V::Valid},
        {"humidity not a number", 0, 1, 0, 0, 300, 100, 0, "abc", "20", V::HumidityOrder},
        {"low humidity not a number", 0, 1, 0, 0, 300, 100, 0, "80", "", V::HumidityOrder},
        {"humidity with a fraction", 0, 1, 0, 0, 300, 100, 0, "80.5", "20", V::HumidityOrder},
        {"H2 off, below H1", 0, 1, 0, 100, 300, 100, 0, "80", "20", V::Valid},
        {"H2 on, below H1", 1, 1, 0, 100, 300, 100, 0, "80", "20", V::TemperatureOrder},
        {"H2 on, equal to H1", 1, 1, 0, 300, 300, 100, 0, "80", "20", V::TemperatureOrder},
        {"H2 on, above H1", 1, 1, 0, 400, 300, 100, 0, "80", "20", V::Valid},
        {"L2 off, above L1", 0, 1, 0, 0, 300, 100, 200, "80", "20", V::Valid},
        {"L2 on, above L1", 0, 1, 1, 0, 300, 100, 200, "80", "20", V::TemperatureOrder},
        {"L2 on, below L1", 0, 1, 1, 0, 300, 100, -100, "80", "20", V::Valid},
    };
    for (const Case& c : cases) {
        // Declared inside the loop and given all nine fields from the row, so no setting carries
        // over from the previous case.
        SETTINGDATA data;
        data.h2enable = c.h2enable;
        data.h1enable = c.h1enable;
        data.l2enable = c.l2enable;
        data.h2temp = c.h2temp;
        data.h1temp = c.h1temp;
        data.l1temp = c.l1temp;
        data.l2temp = c.l2temp;
        data.h1humi = c.h1humi;
        data.l1humi = c.l1humi;
        EXPECT_EQ(checkAlarmOrder(data), c.verdict) << c.name;
    }
}

} // namespace
