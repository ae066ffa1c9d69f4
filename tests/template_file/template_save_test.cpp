/*
 * Saves settings records straight to template files, without a window, and checks the bytes that
 * land on disk. The cases pin the key order, the protected password, decimal numbers and the
 * values that make a save fail, then turn to the helpers that settle the file name and convert
 * violation times. The fixture's cases share one temporary folder and one secret box. A failed
 * save must leave the folder as it found it, so those cases look at the files as well as at the
 * returned status.
 */
#include "templates/ini_writer.h"
#include "templates/template_file.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TemplateSave : public testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QString textOf(const QString& file) const { return QString::fromUtf8(contentOf(file)); }

    // Must stay declared ahead of the secret box, whose initialiser asks this folder for a path;
    // members are built in declaration order.
    QTemporaryDir folder;
    SecretBox secrets{folder.filePath(QStringLiteral("key"))};
};

TEST_F(TemplateSave, TheDefaultRecordGivesTheTemplateWithEveryKeyInOrder) {
    ASSERT_TRUE(saveTemplateFile(path("default.ftpl"), SETTINGDATA(), secrets).ok());
    QString text = textOf(path("default.ftpl"));
    // Brings the platform's line ends down to a bare newline, so one expected text serves every
    // platform.
    text.replace(platformLineEnd(), QStringLiteral("\n"));
    // No password is left empty: there is nothing to protect, and the template opens anywhere.
    EXPECT_EQ(text.toStdString(), "[Setting]\n"
                                  "tempstyle = 0\n"
                                  "startmode = 0\n"
                                  "recordinterval = 10\n"
                                  "startdelay = 30\n"
                                  "timezone = 14\n"
                                  "\n"
                                  "[PDF]\n"
                                  "pdfcompanyname = \n"
                                  "pdfurl = \n"
                                  "pdftitle = \n"
                                  "pdftitlecolor = 223E7D\n"
                                  "pdfshipmentid = \n"
                                  "pdflanguage = 2\n"
                                  "pdftimeformat = 0\n"
                                  "pdfpassword = \n"
                                  "\n"
                                  "[PARA]\n"
                                  "h2enable = 0\n"
                                  "h2temp = 0\n"
                                  "h2type = 0\n"
                                  "h2delay = 0\n"
                                  "h1enable = 0\n"
                                  "h1temp = 0\n"
                                  "h1humi = 0\n"
                                  "h1type = 0\n"
                                  "h1delay = 0\n"
                                  "l1enable = 0\n"
                                  "l1temp = 0\n"
                                  "l1humi = 0\n"
                                  "l1type = 0\n"
                                  "l1delay = 0\n"
                                  "l2enable = 0\n"
                                  "l2temp = 0\n"
                                  "l2type = 0\n"
                                  "l2delay = 0\n"
                                  "\n");
    // A second box in a folder of its own stands for another user. The load succeeds with it
    // because an empty password is written as an empty value, with nothing to unprotect.
    QTemporaryDir otherDesk;
    SecretBox otherSecrets(otherDesk.path());
    const auto loaded = loadTemplateFile(path("default.ftpl"), otherSecrets);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_EQ(loaded->values.pdfPassword.toText(), QString());
}

TEST_F(TemplateSave, ThePasswordNeverStandsInTheFileInClear) {
    SETTINGDATA record;
    record.pdfPassword = QStringLiteral("Tr0ub4dor&3");
    ASSERT_TRUE(saveTemplateFile(path("p.ftpl"), record, secrets).ok());
    const QString text = textOf(path("p.ftpl"));
    // Looks for the first part of the password only, so a partial leak fails the test too.
    EXPECT_FALSE(text.contains(QStringLiteral("Tr0ub4dor")));
    EXPECT_TRUE(text.contains(QStringLiteral("pdfpassword = ") + SecretBox::marker()));
}

// Three time fields become one count of seconds: 1 h 2 min 5 s gives 3600 + 120 + 5 = 3725, and
// 99:59:59 gives 356400 + 3540 + 59 = 359999.
TEST_F(TemplateSave, NegativeNumbersAndDelaysAreWrittenInDecimal) {
    SETTINGDATA record;
    record.h2temp = -300;
    record.h2hour = 1;
    record.h2minute = 2;
    record.h2second = 5;
    record.l2hour = 99;
    record.l2minute = 59;
    record.l2second = 59;
    record.pdfLanguage = -1;
    ASSERT_TRUE(saveTemplateFile(path("n.ftpl"), record, secrets).ok());
    const QString text = textOf(path("n.ftpl"));
    const QString lineEnd = platformLineEnd();
    for (const QString& line :
         {QStringLiteral("h2temp = -300"), QStringLiteral("h2delay = 3725"),
          QStringLiteral("l2delay = 359999"), QStringLiteral("pdflanguage = -1")}) {
        // The line ends on both sides make this a match of the whole line; without them a value
        // such as 37250 would pass for 3725.
        EXPECT_TRUE(text.contains(lineEnd + line + lineEnd)) << line.toStdString();
    }
}

TEST_F(TemplateSave, APercentSignOutsideTheTwoFormsFailsAndKeepsTheEarlierFile) {
    ASSERT_TRUE(saveTemplateFile(path("t.ftpl"), SETTINGDATA(), secrets).ok());
    const QString earlier = textOf(path("t.ftpl"));
    SETTINGDATA record;
    record.h1humi = QStringLiteral("80%");
    const Status status = saveTemplateFile(path("t.ftpl"), record, secrets);
    ASSERT_FALSE(status.ok());
    EXPECT_TRUE(status.error().contains(QStringLiteral("80%")));
    EXPECT_EQ(textOf(path("t.ftpl")), earlier);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed beside
    // the kept template.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("t.ftpl")});
}

TEST_F(TemplateSave, TheTwoPercentFormsAreWrittenUnchanged) {
    SETTINGDATA record;
    record.pdfTitle = QStringLiteral("100%% sure");
    record.pdfCompanyName = QStringLiteral("%(pdfurl)s Ltd");
    ASSERT_TRUE(saveTemplateFile(path("f.ftpl"), record, secrets).ok());
    const QString text = textOf(path("f.ftpl"));
    EXPECT_TRUE(text.contains(QStringLiteral("pdftitle = 100%% sure")));
    EXPECT_TRUE(text.contains(QStringLiteral("pdfcompanyname = %(pdfurl)s Ltd")));
}

// The minutes have to be a number before they can be added into the delay, and the failure must
// come before a file of that name appears.
TEST_F(TemplateSave, AViolationTimeThatIsNotAWholeNumberFails) {
    SETTINGDATA record;
    record.h1minute = QStringLiteral("ten");
    EXPECT_FALSE(saveTemplateFile(path("v.ftpl"), record, secrets).ok());
    EXPECT_FALSE(QFile::exists(path("v.ftpl")));
}

// The dot is part of the suffix and only the end of the name counts: "planftpl" and "a.ftpl.bak"
// both get it. A suffix already there keeps its case.
TEST(TemplateFileName, GetsTheSuffixUnlessItEndsInFtplInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"plan", "plan.ftpl"},         {"x.txt", "x.txt.ftpl"},
        {"plan.ftpl", "plan.ftpl"},    {"plan.FTPL", "plan.FTPL"},
        {"plan.Ftpl", "plan.Ftpl"},    {"/home/u/a.ftpl", "/home/u/a.ftpl"},
        {"ftpl", "ftpl.ftpl"},         {".ftp", ".ftp.ftpl"},
        {"planftpl", "planftpl.ftpl"}, {"a.ftpl.bak", "a.ftpl.bak.ftpl"},
    };
    for (const auto& [chosen, expected] : cases) {
        // One side is a std::string, so the comparison is of characters and not of two pointers.
        EXPECT_EQ(templateFileName(QString::fromUtf8(chosen)).toStdString(), expected) << chosen;
    }
}

// A trailing slash, "." and ".." come back unchanged, while "a/.b" is an ordinary file name that
// starts with a dot and gets the suffix.
TEST(TemplateFileName, ANameThatCanOnlyBeAFoldersIsLeftForTheSaveToRefuse) {
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"}, {"logs/", "logs/"}, {".", "."}, {"a/..", "a/.."}, {"a/.b", "a/.b.ftpl"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(templateFileName(QString::fromUtf8(chosen)).toStdString(), expected) << chosen;
    }
}

// Below zero the hours are cut towards zero while minutes and seconds wrap into 0 to 59. For -3661
// that gives hour -1, minute 58 and second 59. Hours have no upper limit here: 360000 gives 100.
TEST(TemplateDelay, SplitsAndJoins) {
    const std::pair<long long, DelayParts> cases[] = {
        {0, {0, 0, 0}},      {3725, {1, 2, 5}},     {359999, {99, 59, 59}},
        {-1, {0, 59, 59}},   {59, {0, 0, 59}},      {3600, {1, 0, 0}},
        {-3600, {-1, 0, 0}}, {-3661, {-1, 58, 59}}, {360000, {100, 0, 0}},
    };
    for (const auto& [seconds, parts] : cases) {
        EXPECT_EQ(splitDelay(seconds), parts) << seconds;
    }
    // Joining undoes splitting from zero upwards only; the parts of -1 are 0:59:59, which add up
    // to 3599.
    for (long long seconds : {0LL, 1LL, 3725LL, 359999LL}) {
        EXPECT_EQ(joinDelay(splitDelay(seconds)), seconds);
    }
}

} // namespace
