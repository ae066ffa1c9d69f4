/*
 * Pins how a field value reads as text, whole number and real number, what a fresh settings record
 * holds, and what the choice lists and the zone table contain. The record keeps a list choice as a
 * position, so the test of the defaults looks some of them up in their lists: reordering a list
 * would change the meaning of a stored number. The tests share no state and can run in any order.
 */
#include "settings/choice_lists.h"
#include "settings/field_value.h"
#include "settings/settings_record.h"
#include "settings/time_zone_table.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldValue, ReadersAcceptBothForms) {
    struct Case {
        FieldValue value;
        QString text;
        std::optional<long long> whole;
        std::optional<double> real;
    };
    // A reader that cannot convert gives nullopt, never zero or a rounded number: "25.5" has no
    // whole number. Text stays as given, so " +10\n" keeps its blanks and sign though both number
    // readers take it as 10. The 23 nines overflow long long, which ends near 9.2e18, but still
    // read as a real number.
    const Case cases[] = {
        {10, "10", 10, 10.0},
        {-300, "-300", -300, -300.0},
        {QString("255"), "255", 255, 255.0},
        {QString(" +10\n"), " +10\n", 10, 10.0},
        {QString("25.5"), "25.5", std::nullopt, 25.5},
        {QString("abc"), "abc", std::nullopt, std::nullopt},
        {QString(""), "", std::nullopt, std::nullopt},
        {QString("1 2"), "1 2", std::nullopt, std::nullopt},
        {QString("99999999999999999999999"), "99999999999999999999999", std::nullopt, 1e23},
        {FieldValue(), "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.value.toText(), c.text);
        EXPECT_EQ(c.value.toWholeNumber(), c.whole);
        EXPECT_EQ(c.value.toReal(), c.real);
    }
    EXPECT_FALSE(FieldValue().hasValue());
    // Equality looks at the form as well as the content: both read as 5, yet a number never equals
    // a text. The defaults below are therefore compared in their exact form.
    EXPECT_NE(FieldValue(5), FieldValue(QString("5")));
}

TEST(SettingsRecord, StartsWithTheDefaults) {
    const SETTINGDATA data;
    EXPECT_EQ(data.tempStyle, FieldValue(0));
    EXPECT_EQ(data.recordInterval, FieldValue(10));
    EXPECT_EQ(data.startDelay, FieldValue(30));
    EXPECT_EQ(data.startTime, FieldValue(0));
    EXPECT_EQ(data.timezone, FieldValue(14));
    EXPECT_EQ(tzShowValue().at(14), "+0:00");
    EXPECT_EQ(data.pdfTitleColor, FieldValue(QString("223E7D")));
    // value() throws when the default does not read as a whole number, so the test fails before
    // the list is indexed.
    EXPECT_EQ(languageShowValue().at(data.pdfLanguage.toWholeNumber().value()), "русский язык");
    EXPECT_EQ(timeFormatShowValue().at(data.pdfTimeformat.toWholeNumber().value()), "DD-MM-YY");
    EXPECT_EQ(data.pdfPassword, FieldValue(QString()));
    EXPECT_EQ(data.h1humi, FieldValue(0));
    EXPECT_EQ(data.l2second, FieldValue(0));
}

TEST(ChoiceLists, HoldTheirEntriesInOrder) {
    EXPECT_EQ(languageShowValue(), QStringList({"中文", "English", "русский язык"}));
    EXPECT_EQ(timeFormatShowValue(), QStringList({"DD-MM-YY", "YY-MM-DD", "MM-DD-YY"}));
    EXPECT_EQ(violationType(), QStringList({"Continuous", "Cumulative"}));
    // The size is asserted first because the lines below index the list. Position and number
    // agree, padded to two digits: position 7 is "07".
    ASSERT_EQ(HoursSelect().size(), 100);
    EXPECT_EQ(HoursSelect().front(), "00");
    EXPECT_EQ(HoursSelect().at(7), "07");
    EXPECT_EQ(HoursSelect().back(), "99");
    ASSERT_EQ(M_SSelect().size(), 60);
    EXPECT_EQ(M_SSelect().back(), "59");
}

TEST(ZoneTable, CodesDropColonAndPlus) {
    ASSERT_EQ(tzShowValue().size(), 33);
    EXPECT_EQ(zoneCode("+8:00"), "800");
    EXPECT_EQ(zoneCode("-4:30"), "-430");
    EXPECT_EQ(zoneCode("+0:00"), "000");
    EXPECT_EQ(zoneCode("-12:00"), "-1200");
    // Goes from a stored position to its code, through the table entry: position 23 gives 5 hours
    // 45 minutes.
    EXPECT_EQ(zoneCode(tzShowValue().at(23)), "545");
}

} // namespace
