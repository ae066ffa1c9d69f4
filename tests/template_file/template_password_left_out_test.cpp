// A template saved without its PDF password: it says so in a key that readers which do not
// know it pass over, and applied to a record it leaves that record's password alone.
#include "templates/template_file.h"
#include "tests/support/file_bytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Saves and loads in one temporary folder with one key, so a password protected by a save can be
// opened by a later load in the same test.
class TemplatePasswordLeftOut : public testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // Line ends are brought to a bare line feed, so the comparisons below hold whichever kind the
    // file has.
    QString textOf(const QString& file) const {
        QString text = QString::fromUtf8(contentOf(file));
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    SETTINGDATA recordWithPassword() const {
        SETTINGDATA record;
        record.pdfPassword = QStringLiteral("desk-secret");
        return record;
    }

    QTemporaryDir folder;
    SecretBox secrets{folder.filePath(QStringLiteral("key"))};
};

TEST_F(TemplatePasswordLeftOut, IsMarkedAfterAnEmptyPasswordAndOtherwiseWrittenAsEver) {
    ASSERT_TRUE(saveTemplateFile(path("kept.ftpl"), recordWithPassword(), secrets).ok());
    ASSERT_TRUE(
        saveTemplateFile(path("out.ftpl"), recordWithPassword(), secrets, TemplatePassword::LeftOut)
            .ok());

    const QString kept = textOf(path("kept.ftpl"));
    const QString out = textOf(path("out.ftpl"));
    EXPECT_FALSE(kept.contains("pdfpasswordleftout")) << "a template with its password as ever";
    // The neighbouring lines are part of the expected text, which fixes the place of the mark:
    // right after the empty password and last in its section.
    EXPECT_TRUE(out.contains("pdftimeformat = 0\npdfpassword = \npdfpasswordleftout = 1\n\n"
                             "[PARA]\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("desk-secret"));
    // Without the marker line, the two differ only in the password's value.
    QString unmarked = out;
    unmarked.remove(QStringLiteral("pdfpasswordleftout = 1\n"));
    // "pdfpassword = " has 14 characters, so this is the index of the value's first character.
    // Removing from there up to the line feed leaves the key with an empty value, as in the other
    // file.
    const qsizetype at = kept.indexOf("pdfpassword = ") + 14;
    QString keptWithoutPassword = kept;
    keptWithoutPassword.remove(at, kept.indexOf('\n', at) - at);
    EXPECT_EQ(unmarked, keptWithoutPassword);
}

TEST_F(TemplatePasswordLeftOut, CarriesNoPasswordAndLeavesTheRecordsOwn) {
    ASSERT_TRUE(
        saveTemplateFile(path("out.ftpl"), recordWithPassword(), secrets, TemplatePassword::LeftOut)
            .ok());
    const Outcome<TemplateSettings> loaded = loadTemplateFile(path("out.ftpl"), secrets);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_FALSE(loaded->carriesPassword);

    SETTINGDATA record;
    record.pdfPassword = QStringLiteral("logger-own");
    // The record starts with a password of its own, so an empty one copied from the file would
    // show.
    loaded->applyTo(record);
    EXPECT_EQ(record.pdfPassword.toText(), "logger-own");

    // A password given in its place is carried all the same.
    const Outcome<TemplateSettings> given =
        loadTemplateFile(path("out.ftpl"), secrets, QStringLiteral("station"));
    ASSERT_TRUE(given.ok());
    EXPECT_TRUE(given->carriesPassword);
    // The same record is used again: "logger-own" has to give way now that the loaded settings
    // carry a password.
    given->applyTo(record);
    EXPECT_EQ(record.pdfPassword.toText(), "station");
}

// An empty password without the mark still counts as carried; only the mark set to 1 means left
// out. A mark of 0 is the same as none, and a mark of 1 beside a password contradicts itself and
// is refused.
TEST_F(TemplatePasswordLeftOut, TheMarkIsTakenOnlyInItsOwnForms) {
    struct Case {
        const char* name;
        const char* pdfLines; // the password's lines of the section "PDF"
        bool loads;
        bool carriesPassword;
    };
    const Case cases[] = {
        {"no mark, as every older template", "pdfpassword = \n", true, true},
        {"marked", "pdfpassword = \npdfpasswordleftout = 1\n", true, false},
        {"marked in other letters and order", "PdfPasswordLeftOut: 1\npdfpassword =\n", true,
         false},
        {"marked 0", "pdfpassword = plain\npdfpasswordleftout = 0\n", true, true},
        {"a mark that is no 0 or 1", "pdfpassword = \npdfpasswordleftout = yes\n", false, false},
        {"marked, yet holding a password", "pdfpassword = plain\npdfpasswordleftout = 1\n", false,
         false},
    };
    ASSERT_TRUE(saveTemplateFile(path("base.ftpl"), SETTINGDATA(), secrets).ok());
    const QString base = textOf(path("base.ftpl"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = base;
        // This relies on a default record being saved with an empty password line; each case then
        // swaps that line for its own.
        text.replace(QStringLiteral("pdfpassword = \n"), QString::fromUtf8(c.pdfLines));
        writeBytes(path("case.ftpl"), text.toUtf8());

        const Outcome<TemplateSettings> loaded = loadTemplateFile(path("case.ftpl"), secrets);

        // A wrong outcome ends the whole test here, since the values may be read only after a
        // successful load.
        ASSERT_EQ(loaded.ok(), c.loads) << loaded.error().toStdString();
        if (c.loads) {
            EXPECT_EQ(loaded->carriesPassword, c.carriesPassword);
        } else {
            // A refusal may name the key or speak of the password being left out; either wording
            // will do.
            EXPECT_TRUE(loaded.error().contains("pdfPasswordLeftOut") ||
                        loaded.error().contains("left out"))
                << loaded.error().toStdString();
        }
    }
}

} // namespace
