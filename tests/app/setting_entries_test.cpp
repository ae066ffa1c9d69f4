// The entries the window makes from settings' rows, found by their rows' object names: what
// the reload shows and what the check reads back, with rows made for the test.
#include "app/setting_entries.h"
#include "settings/input_check.h"
#include "tests/support/capturing_trace.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Copies the real row of a setting and replaces only the object name and the kind of its control,
// so all else in the row still comes from the setting itself.
SettingRow entryRow(LoggerSetting like, QStringView objectName) {
    SettingRow row = settingRow(like);
    row.control = {objectName, row.control.labelTag, SettingControl::Kind::EntryFromRow};
    return row;
}

class SettingEntries : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so rows is already filled. Each entry gets
    // root as its parent, which finds it by name and deletes it at the end.
    SettingEntries() {
        for (const SettingRow* row : rows) {
            auto* entry = new QLineEdit(&root);
            entry->setObjectName(row->control.objectName.toString());
        }
    }

    QString shown(const SettingRow& row) { return settingEntry(root, row)->text(); }

    const SettingRow delay = entryRow(LoggerSetting::StartDelay, u"delayEntry");
    const SettingRow high = entryRow(LoggerSetting::HighTemperature, u"highEntry");
    const SettingRow password = entryRow(LoggerSetting::PdfPassword, u"passwordEntry");
    // The order matters: a reload goes through the rows in this order, and the test of a stopped
    // reload relies on high standing between delay and password.
    const std::vector<const SettingRow*> rows{&delay, &high, &password};
    QWidget root;
};

TEST_F(SettingEntries, TheReloadShowsEachValueAndTheCheckTakesItBack) {
    SETTINGDATA record;
    record.startDelay = 45;
    // Temperatures are held in tenths of a degree, so -55 is shown as "-5.5" and must come back as
    // -55.
    record.h1temp = -55;
    record.pdfPassword = QStringLiteral("pw");
    EXPECT_EQ(showSettingEntries(root, rows, record), std::nullopt);
    EXPECT_EQ(shown(delay), "45");
    EXPECT_EQ(shown(high), "-5.5");
    EXPECT_EQ(shown(password), "pw");

    CapturingTrace capture;
    SETTINGDATA back;
    // Feeds the shown texts to the check one by one, collecting the values in a fresh record so
    // that nothing is carried over from the first.
    for (const auto& [row, text] : settingEntryTexts(root, rows)) {
        EXPECT_EQ(checkSettingEntry(*row, text, back, capture.trace), std::nullopt);
    }
    EXPECT_EQ(back.startDelay.toText(), "45");
    EXPECT_EQ(back.h1temp, FieldValue(-55));
    EXPECT_EQ(back.pdfPassword.toText(), "pw");
}

TEST_F(SettingEntries, AValueAnEntryCannotShowStopsTheReloadThere) {
    SETTINGDATA before;
    before.pdfPassword = QStringLiteral("old");
    // Fills the entries with known values first, so that "old" still standing in the password
    // entry later proves it was not written.
    ASSERT_EQ(showSettingEntries(root, rows, before), std::nullopt);
    SETTINGDATA record;
    record.startDelay = 7;
    record.h1temp = QStringLiteral("warm");
    record.pdfPassword = QStringLiteral("new");
    // The delay is written, the temperature fails, and the password after it is never reached.
    // What was written before the failure stays.
    EXPECT_EQ(showSettingEntries(root, rows, record), "highEntry cannot show the value 'warm'");
    EXPECT_EQ(shown(delay), "7");
    EXPECT_EQ(shown(password), "old");
}

TEST_F(SettingEntries, ARowWithoutAnEntryIsPassedOver) {
    const SettingRow missing = entryRow(LoggerSetting::StartDelay, u"noSuchEntry");
    EXPECT_EQ(settingEntry(root, missing), nullptr);
    EXPECT_TRUE(settingEntryTexts(root, {&missing}).empty());
    // The row without an entry is no error and does not stop the rows after it: delay still gets
    // 30, the start delay of a default record.
    EXPECT_EQ(showSettingEntries(root, {&missing, &delay}, SETTINGDATA{}), std::nullopt);
    EXPECT_EQ(shown(delay), "30");
}

} // namespace
