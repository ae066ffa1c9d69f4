/*
 * Checks how the text of a template becomes a set of values and which texts are refused. Tests
 * write a complete hand-written template, often with a line changed, or save a record, and then
 * load the file with a key from the same temporary folder. Loading only returns values or an
 * error; applying them to a record is a separate step, so a refused file never reaches a record.
 * Refusals that come down to one changed line are rows of a table, each with a fragment of the
 * message it must give.
 */
#include "templates/template_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/record_fields.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A complete template as a user might have edited it by hand: the keys in other cases and
// orders, a plain password, a comment and blanks.
const char* const handWritten = "; written by hand\n"
                                "[Setting]\n"
                                "TEMPSTYLE = 1\n"
                                "StartMode: 1\n"
                                "recordInterval=5000\n"
                                "startDelay = 45\n"
                                "timezone = 20\n"
                                "\n"
                                "[PDF]\n"
                                "pdfCompanyName =   Cold Chain Ltd  \n"
                                "pdfurl = example.org\n"
                                "pdfTitle = Report 100%%\n"
                                "pdfTitleColor = FF9A23\n"
                                "pdfshipmentID = %(pdftitle)s-7\n"
                                "pdfLanguage = 1\n"
                                "pdfTimeformat = 2\n"
                                "pdfPassword = plain\n"
                                "[PARA]\n"
                                "h2enable = 1\n"
                                "h2temp = 700\n"
                                "h2type = 1\n"
                                "h2delay = 3725\n"
                                "h1enable = 1\n"
                                "h1temp = 255\n"
                                "h1humi = 80\n"
                                "h1type = 0\n"
                                "h1delay = -1\n"
                                "l1enable = 0\n"
                                "l1temp = -5\n"
                                "l1humi = 20\n"
                                "l1type = 1\n"
                                "l1delay = 359999\n"
                                "l2enable = 0\n"
                                "l2temp = -300\n"
                                "l2type = 0\n"
                                "l2delay = 60\n"
                                "unused = ignored\n";

// Gives each test an empty folder and a key of its own. The folder must be declared before the
// secrets, because their initialiser asks it for a path and members are built in order of
// declaration.
class TemplateLoad : public testing::Test {
  protected:
    QString write(const QString& text, const char* name = "t.ftpl") {
        const QString path = folder.filePath(QString::fromUtf8(name));
        writeBytes(path, text.toUtf8());
        return path;
    }
    // The hand-written template with one line replaced (or removed, when `by` is empty).
    QString writeWith(const char* line, const char* by) {
        QString text = QString::fromUtf8(handWritten);
        // The line break belongs to the searched text, so a line has to match up to its end:
        // "l2delay = 6" would not hit "l2delay = 60". It also lets an empty replacement take out
        // the whole line instead of leaving a blank one.
        const QString from = QString::fromUtf8(line) + u'\n';
        // Without this check a row whose line is not in the template would load the unchanged text
        // and test nothing.
        EXPECT_TRUE(text.contains(from)) << line;
        text.replace(from, by[0] == '\0' ? QString() : QString::fromUtf8(by) + u'\n');
        return write(text);
    }

    QTemporaryDir folder;
    SecretBox secrets{folder.filePath(QStringLiteral("key"))};
};

TEST_F(TemplateLoad, TakesEveryValueInTheFormsOfTheLoad) {
    const auto loaded = loadTemplateFile(write(QString::fromUtf8(handWritten)), secrets);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    // Starts from the defaults and sets what the template gives. Units, modes, flags and split
    // delays are expected as numbers, entries and list choices as the text in the file. The
    // unknown key "unused" must leave no trace.
    SETTINGDATA expected;
    expected.tempStyle = 1;
    expected.startMode = 1;
    expected.recordInterval = QStringLiteral("5000");
    expected.startDelay = QStringLiteral("45");
    expected.timezone = QStringLiteral("20");
    // The blanks around the name are dropped, the one inside it stays.
    expected.pdfCompanyName = QStringLiteral("Cold Chain Ltd");
    expected.pdfurl = QStringLiteral("example.org");
    // A doubled percent sign in the file stands for a single one.
    expected.pdfTitle = QStringLiteral("Report 100%");
    expected.pdfTitleColor = QStringLiteral("FF9A23");
    // The reference %(pdftitle)s is replaced by the title after its own percent signs are
    // resolved: "Report 100%" followed by "-7". The key is found although the file spells it
    // pdfTitle.
    expected.pdfshipmentID = QStringLiteral("Report 100%-7");
    expected.pdfLanguage = QStringLiteral("1");
    expected.pdfTimeformat = QStringLiteral("2");
    expected.pdfPassword = QStringLiteral("plain");
    expected.h2enable = 1;
    expected.h2temp = QStringLiteral("700");
    expected.h2type = QStringLiteral("1");
    // A delay is kept in seconds and split on loading: 3725 = 1 * 3600 + 2 * 60 + 5.
    expected.h2hour = 1;
    expected.h2minute = 2;
    expected.h2second = 5;
    expected.h1enable = 1;
    expected.h1temp = QStringLiteral("255");
    expected.h1humi = QStringLiteral("80");
    expected.h1type = QStringLiteral("0");
    // A delay of -1 does not give -1 in each part. The hour is cut towards zero, giving 0, while
    // minute and second wrap upwards: -1 modulo 3600 is 3599, which is 59 minutes and 59 seconds.
    expected.h1hour = 0;
    expected.h1minute = 59;
    expected.h1second = 59;
    expected.l1enable = 0;
    expected.l1temp = QStringLiteral("-5");
    expected.l1humi = QStringLiteral("20");
    expected.l1type = QStringLiteral("1");
    // 359999 seconds is the last value below 100 hours; one second more is refused, as the row
    // HourOf100 shows.
    expected.l1hour = 99;
    expected.l1minute = 59;
    expected.l1second = 59;
    expected.l2enable = 0;
    expected.l2temp = QStringLiteral("-300");
    expected.l2type = QStringLiteral("0");
    expected.l2hour = 0;
    expected.l2minute = 1;
    expected.l2second = 0;
    EXPECT_EQ(loaded->values, expected);
}

// The template carries neither of these two fields, so applying it must not reset them to the
// defaults held in the loaded values.
TEST_F(TemplateLoad, ApplyingKeepsTheStopButtonFlagAndTheStartTime) {
    const auto loaded = loadTemplateFile(write(QString::fromUtf8(handWritten)), secrets);
    ASSERT_TRUE(loaded.ok());
    SETTINGDATA record;
    record.setKeyStopEnable = 1;
    record.startTime = QStringLiteral("2024-03-05 14:07");
    loaded->applyTo(record);
    EXPECT_EQ(record.setKeyStopEnable, FieldValue(1));
    EXPECT_EQ(record.startTime, FieldValue(QStringLiteral("2024-03-05 14:07")));
    // These two did come from the template; without them an apply that did nothing would pass.
    EXPECT_EQ(record.recordInterval, FieldValue(QStringLiteral("5000")));
    EXPECT_EQ(record.h2hour, FieldValue(1));
}

// Fills the record with values that are hard on the file's syntax as well as ordinary ones, since
// a save must write them so that the load reads the same text again.
TEST_F(TemplateLoad, SaveThenLoadGivesBackEveryTemplateField) {
    SETTINGDATA record;
    record.tempStyle = 1;
    record.recordInterval = 720;
    record.startDelay = 0;
    record.startMode = 1;
    record.startTime = QStringLiteral("not kept");
    record.setKeyStopEnable = 1;
    record.timezone = 32;
    // Semicolon and hash can start a comment in such files, but inside a value they must be kept.
    record.pdfurl = QStringLiteral("a;b#c");
    record.pdfCompanyName = QStringLiteral("温度 Ltd");
    // Only the first separator on the line splits key from value, so the colon and equals sign in
    // the title must survive.
    record.pdfTitle = QStringLiteral("Title: x = y");
    record.pdfTitleColor = QStringLiteral("00FFAA");
    record.pdfLanguage = 0;
    record.pdfTimeformat = 1;
    record.pdfshipmentID = QStringLiteral("S-1");
    record.pdfPassword = QStringLiteral("p@ss w0rd");
    record.h2enable = 1;
    record.h2temp = 700;
    record.h2type = 1;
    record.h2hour = 99;
    record.h2minute = 59;
    record.h2second = 59;
    record.h1enable = 1;
    record.h1temp = 255;
    record.h1humi = QStringLiteral("80");
    record.h1type = 0;
    record.h1hour = 1;
    record.h1minute = 2;
    record.h1second = 5;
    record.l1enable = 1;
    record.l1temp = -5;
    record.l1humi = QStringLiteral("20");
    record.l1type = 1;
    record.l2enable = 1;
    record.l2temp = -300;
    record.l2second = 1;
    const QString path = folder.filePath(QStringLiteral("round.ftpl"));
    ASSERT_TRUE(saveTemplateFile(path, record, secrets).ok());
    const auto loaded = loadTemplateFile(path, secrets);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();

    // Both fields differ from those of the saved record (0 against 1, "kept" against "not kept"),
    // so a value leaking through the file would be noticed.
    SETTINGDATA before;
    before.setKeyStopEnable = 0;
    before.startTime = QStringLiteral("kept");
    SETTINGDATA after = before;
    loaded->applyTo(after);
    EXPECT_EQ(after.setKeyStopEnable, before.setKeyStopEnable);
    EXPECT_EQ(after.startTime, before.startTime);
    // Every other field holds the saved value, as a number or as the text of it.
    for (const RecordField& field : templateFields()) {
        // Compared as text because a number may come back as its digits: the interval is saved as
        // 720 and may load as "720".
        EXPECT_EQ((after.*field.member).toText(), (record.*field.member).toText()) << field.name;
    }
}

// Pins down a loss: the file has no quoting that would tell padding from the blanks around a
// value, so the round trip returns "padded" without its two blanks on each side.
TEST_F(TemplateLoad, BlanksAtEitherEndOfATextDoNotSurviveASaveAndLoad) {
    SETTINGDATA record;
    record.pdfTitle = QStringLiteral("  padded  ");
    const QString path = folder.filePath(QStringLiteral("b.ftpl"));
    ASSERT_TRUE(saveTemplateFile(path, record, secrets).ok());
    const auto loaded = loadTemplateFile(path, secrets);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded->values.pdfTitle, FieldValue(QStringLiteral("padded")));
}

TEST_F(TemplateLoad, APasswordFromAnotherUsersKeyFails) {
    // The test needs two key files, so it runs only where the marker is that of the key file.
    if (SecretBox::marker() != QStringLiteral("{sbox1}")) {
        GTEST_SKIP() << "Windows protects the password for the user, not with a key file";
    }
    SecretBox otherUser(folder.filePath(QStringLiteral("other-key")));
    SETTINGDATA record;
    record.pdfPassword = QStringLiteral("secret");
    const QString path = folder.filePath(QStringLiteral("other.ftpl"));
    ASSERT_TRUE(saveTemplateFile(path, record, otherUser).ok());
    // Gives the loading side a key of its own first, so the load fails on the wrong key and not
    // for want of one.
    ASSERT_TRUE(secrets.protect(QStringLiteral("own key made")).ok());
    const auto loaded = loadTemplateFile(path, secrets);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().contains(QStringLiteral("password")));
}

// One refusal: a line to find, what replaces it, and a part of the error. The replacement may hold
// several lines, as KeyGivenTwice does.
struct BadTemplate {
    const char* name;
    const char* line; // a line of the hand-written template
    const char* by;   // what stands there instead; empty to remove it
    const char* errorPart;
};

// Inherits the fixture too, so each row loads from a fresh folder.
class TemplateLoadFails : public TemplateLoad, public testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateLoadFails, WithAReason) {
    const BadTemplate& c = GetParam();
    const auto loaded = loadTemplateFile(writeWith(c.line, c.by), secrets);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error().contains(QString::fromUtf8(c.errorPart)))
        << loaded.error().toStdString();
}

// Section names are matched by case, keys are not, so pdfurl and PDFURL clash. The numbers sit
// just past a limit: 360000 seconds is 100 hours, -7200 is -2 hours, and 2147483648 is one more
// than a 32-bit int holds. 4294967297 would turn into a valid 1 if it were cut to 32 bits.
// 9223372036854775807 still fits a long long, so it is read and fails on its hour, while the
// twenty nines already fail as a number. An indented line continues the value above it, which puts
// a line break into the last password.
const BadTemplate badTemplates[] = {
    {"LowerCaseSection", "[Setting]", "[setting]", "section [Setting] is missing"},
    {"MissingSection", "[PARA]", "", "section [PARA] is missing"},
    {"MissingL2Delay", "l2delay = 60", "", "\"l2delay\" is missing"},
    {"MissingPassword", "pdfPassword = plain", "", "\"pdfpassword\" is missing"},
    {"KeyGivenTwice", "pdfurl = example.org", "pdfurl = a\nPDFURL = b", "given twice"},
    {"LineBeforeHeader", "; written by hand", "stray", "before the first section header"},
    {"UnitNotANumber", "TEMPSTYLE = 1", "tempstyle = C", "not a whole number"},
    {"DelayNotANumber", "h1delay = -1", "h1delay = 1.5", "not a whole number"},
    {"PercentRuleBroken", "pdfurl = example.org", "pdfurl = 80%", "percent sign"},
    {"ReferenceLoop", "pdfurl = example.org", "pdfurl = %(pdfurl)s", "nested"},
    {"DamagedPassword", "pdfPassword = plain", "pdfPassword = {sbox1}AAAA", "password"},
    {"UnitOfTwo", "TEMPSTYLE = 1", "tempstyle = 2", "tempStyle"},
    {"StartModeOfMinusOne", "StartMode: 1", "startmode = -1", "startMode"},
    {"HourOf100", "h2delay = 3725", "h2delay = 360000", "h2hour"},
    {"HourBelowNoEntry", "l2delay = 60", "l2delay = -7200", "l2hour"},
    {"ZoneOutOfList", "timezone = 20", "timezone = 33", "timezone"},
    {"ZoneNotANumber", "timezone = 20", "timezone = abc", "timezone"},
    {"ZoneBelowNoEntry", "timezone = 20", "timezone = -2", "timezone"},
    {"LanguageOf3", "pdfLanguage = 1", "pdfLanguage = 3", "pdfLanguage"},
    {"TimeFormatOf3", "pdfTimeformat = 2", "pdfTimeformat = 3", "pdfTimeformat"},
    {"TypeOf2", "l1type = 1", "l1type = 2", "l1type"},
    {"TemperatureNotANumber", "h1temp = 255", "h1temp = warm", "h1temp"},
    {"HumidityNotAWholeNumber", "l1humi = 20", "l1humi = 20.5", "l1humi"},
    {"UnitOfMinusOne", "TEMPSTYLE = 1", "tempstyle = -1", "tempStyle"},
    {"FlagBeyondInt", "h2enable = 1", "h2enable = 4294967297", "h2enable"},
    {"HumidityBeyondInt", "h1humi = 80", "h1humi = 2147483648", "h1humi"},
    {"HumidityBelowInt", "l1humi = 20", "l1humi = -2147483649", "l1humi"},
    {"DelayBeyondLongLong", "h2delay = 3725", "h2delay = 99999999999999999999", "whole number"},
    {"HugeDelay", "h2delay = 3725", "h2delay = 9223372036854775807", "h2hour"},
    {"PasswordWithLineBreak", "pdfPassword = plain", "pdfPassword = pl\n  ain", "password"},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BeforeAnythingIsApplied, TemplateLoadFails,
                         testing::ValuesIn(badTemplates),
                         [](const auto& info) { return std::string(info.param.name); });

// The same "abc" is refused for the time zone, which is a choice from a list; the start delay is
// passed on as it was typed.
TEST_F(TemplateLoad, ValuesTheFormShowsAsTextLoadWithoutARangeTest) {
    const auto loaded = loadTemplateFile(writeWith("startDelay = 45", "startDelay = abc"), secrets);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_EQ(loaded->values.startDelay, FieldValue(QStringLiteral("abc")));
    EXPECT_EQ(loaded->values.recordInterval, FieldValue(QStringLiteral("5000")));
}

TEST_F(TemplateLoad, ListsWithoutASelectionSaveAndLoadAgain) {
    SETTINGDATA record;
    for (auto list : {&SETTINGDATA::timezone, &SETTINGDATA::pdfLanguage,
                      &SETTINGDATA::pdfTimeformat, &SETTINGDATA::h2type, &SETTINGDATA::h1type,
                      &SETTINGDATA::l1type, &SETTINGDATA::l2type, &SETTINGDATA::h2hour,
                      &SETTINGDATA::h2minute, &SETTINGDATA::h2second, &SETTINGDATA::l2minute}) {
        // -1 stands for a list with nothing selected, and a save must accept it.
        record.*list = -1;
    }
    const QString path = folder.filePath(QStringLiteral("none.ftpl"));
    ASSERT_TRUE(saveTemplateFile(path, record, secrets).ok());
    const auto loaded = loadTemplateFile(path, secrets);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    for (auto list : {&SETTINGDATA::timezone, &SETTINGDATA::pdfLanguage,
                      &SETTINGDATA::pdfTimeformat, &SETTINGDATA::h2type, &SETTINGDATA::l2type}) {
        EXPECT_EQ((loaded->values.*list).toWholeNumber(), -1);
    }
    // A violation time of -1, -1, -1 is saved as -3661 seconds and comes back split.
    EXPECT_EQ(loaded->values.h2hour.toWholeNumber(), -1);
    // The hour is cut towards zero: -3661 / 3600 gives -1. The rest wraps upwards: -3661 + 7200 =
    // 3539 = 58 * 60 + 59. So only the hour comes back as it was saved.
    EXPECT_EQ(loaded->values.h2minute.toWholeNumber(), 58);
    EXPECT_EQ(loaded->values.h2second.toWholeNumber(), 59);
}

TEST_F(TemplateLoad, APasswordTheLoggerCannotKeepFails) {
    // Line breaks and NUL would break its command; a ";" the read would drop; tab, escape and
    // delete are no printable ASCII.
    for (const QString& password :
         {QStringLiteral("pw\r"), QString::fromUtf8("p\0w", 3), QStringLiteral("p\nw"),
          QStringLiteral("p;w"), QStringLiteral("p\tw"), QStringLiteral("p\x1bw"),
          QStringLiteral("p\x7fw")}) {
        QString text = QString::fromUtf8(handWritten);
        // The password goes in protected, so its line break or semicolon never meets the file's
        // own syntax and the refusal must come from the check made after it is opened.
        text.replace(QStringLiteral("pdfPassword = plain"),
                     QStringLiteral("pdfPassword = ") + *secrets.protect(password));
        const auto loaded = loadTemplateFile(write(text), secrets);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error(), QStringLiteral("Input password character error"));
    }
}

TEST_F(TemplateLoad, AMissingFileFails) {
    EXPECT_FALSE(
        loadTemplateFile(folder.filePath(templateFileName(QStringLiteral("x.txt"))), secrets).ok());
}

TEST_F(TemplateLoad, BytesThatAreNotValidTextFail) {
    const QString path = folder.filePath(QStringLiteral("bytes.ftpl"));
    // The bytes FF and FE never occur in UTF-8. They are written directly because the fixture's
    // write encodes a QString, which always gives valid text. A failed write has to stop the test
    // here, or the load would fail merely for a missing file.
    ASSERT_NO_FATAL_FAILURE(
        writeBytes(path, QByteArray(handWritten).replace("Cold Chain", "Cold \xff\xfe Chain")));
    EXPECT_FALSE(loadTemplateFile(path, secrets).ok());
}

TEST_F(TemplateLoad, CrLfAndCrLineEndsLoad) {
    for (const char* lineEnd : {"\r\n", "\r"}) {
        const auto loaded = loadTemplateFile(
            write(QString::fromUtf8(handWritten).replace(u'\n', QString::fromUtf8(lineEnd))),
            secrets);
        ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
        // The delay of l2 is the last known key in the template, so its 60 seconds arriving as 1
        // minute shows that the text was read in lines to its end.
        EXPECT_EQ(loaded->values.l2minute, FieldValue(1));
    }
}

} // namespace
