// The check of an entry that the window makes from a setting's row, with rows made for the
// test: a whole number in the row's range, a temperature, or any text.
#include "settings/input_check.h"
#include "tests/input_checks/printing.h"
#include "tests/support/capturing_trace.h"
#include "ui_text/language.h"

#include <gtest/gtest.h>

namespace {

SettingRow entryRow(LoggerSetting like, InputRange range) {
    SettingRow row = settingRow(like);
    row.control = {u"testEntry", row.control.labelTag, SettingControl::Kind::EntryFromRow};
    row.range = range;
    return row;
}

TEST(SettingEntryCheck, StoresWhatPassesAndRejectsTheRestAtTheEntry) {
    const SettingRow ranged = entryRow(LoggerSetting::StartDelay, {2, 5, "START_DELAY_ERROR"});
    const SettingRow degrees = entryRow(LoggerSetting::HighTemperature, {});
    const SettingRow text = entryRow(LoggerSetting::PdfPassword, {});
    struct Case {
        const SettingRow* row;
        QString text;
        std::optional<QString> stored; // the field's text afterwards; none: rejected
        QString message;               // of a rejection
    };
    const Case cases[] = {
        {&ranged, "2", "2", {}},
        {&ranged, "5", "5", {}},
        {&ranged, "1", std::nullopt, getString("START_DELAY_ERROR")},
        {&ranged, "6", std::nullopt, getString("START_DELAY_ERROR")},
        {&ranged, " 3", std::nullopt, getString("START_DELAY_ERROR")},
        {&ranged, "", std::nullopt, getString("START_DELAY_ERROR")},
        {&degrees, "25.5", "255", {}},
        {&degrees, "-30", "-300", {}},
        {&degrees, "", std::nullopt, QString()},
        {&degrees, "70.1", std::nullopt, getString("TEMP_ERROR")},
        {&degrees, "2.55", std::nullopt, getString("TEMP_ERROR")},
        {&text, "any ## text", "any ## text", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row->key.toString().toStdString() + " \"" + c.text.toStdString() + "\"");
        CapturingTrace capture;
        SETTINGDATA record;
        record.*c.row->field = QStringLiteral("before");
        const std::optional<InputRejection> rejection =
            checkSettingEntry(*c.row, c.text, record, capture.trace);
        if (c.stored) {
            EXPECT_FALSE(rejection.has_value());
            EXPECT_EQ((record.*c.row->field).toText(), *c.stored);
            continue;
        }
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->field, InputField::SettingEntry);
        EXPECT_EQ(rejection->row, c.row);
        EXPECT_EQ(rejection->message, c.message);
        EXPECT_EQ(rejection->focus, FocusMove::AfterMessage);
        EXPECT_EQ((record.*c.row->field).toText(), "before");
    }
}

// The form's entries made from rows are checked after every placed field, in their order,
// and the first that fails stops the check.
TEST(SettingEntryCheck, TheFormsEntriesComeLastAndTheFirstFailureStops) {
    const SettingRow first = entryRow(LoggerSetting::StartDelay, {2, 5, "START_DELAY_ERROR"});
    const SettingRow second = entryRow(LoggerSetting::RecordInterval, {2, 5, "START_DELAY_ERROR"});
    CapturingTrace capture;
    SETTINGDATA record;
    FormInput form = formInputFromRecord(record);
    form.pdfTitleColor = "00ff00";
    form.settingEntries = {{&first, "9"}, {&second, "4"}};
    const std::optional<InputRejection> rejection = checkFormInput(form, record, capture.trace);
    ASSERT_TRUE(rejection.has_value());
    EXPECT_EQ(rejection->row, &first);
    EXPECT_EQ(record.pdfTitleColor.toText(), "00FF00"); // the placed fields came first
    EXPECT_EQ(record.recordInterval.toText(), "10");    // the second entry was not reached

    form.settingEntries = {{&first, "3"}, {&second, "4"}};
    EXPECT_FALSE(checkFormInput(form, record, capture.trace).has_value());
    EXPECT_EQ(record.startDelay.toText(), "3");
    EXPECT_EQ(record.recordInterval.toText(), "4");
}

} // namespace
