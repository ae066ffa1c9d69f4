/*
 * Pins the string table: getString must return a row's English text for its exact tag and an empty
 * string for the unknown tags tried here. The second test walks the table itself, checking that
 * filled rows come first with distinct tags. These tests install no translator, so the lookup
 * yields the English texts.
 */
#include "ui_text/language.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(GetString, LooksUpTheEnglishTextByExactTag) {
    struct Case {
        QString tag;
        QString text;
    };
    const Case cases[] = {
        {"HINT", "Hint"},
        {"STYLE_C", "°C"},
        {"hint", ""},
        {"unknown time zone", ""},
        {"", ""},
        {" HINT", ""},
        {"RECORD_INTERVAL_ERROR", "Recording interval range: 1~720 minutes."},
        {"START_DELAY_ERROR", "Start delay range: 0~1440 minutes."},
        {"TEMP_ERROR", "The temperature threshold is not valid. \nMust be an integer or a "
                       "decimal between -30 ~ 70.\n  High Temp > Low Temp"},
        {"COLOR_FORMAT_ERROR", "Color data format error! \n Exp: FF9A23"},
        {"TOO_LONG", "Parameter is too long, maximum length:"},
        {"NO_DEVICE", "No device detected. Please confirm USB connection"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getString(c.tag), c.text) << c.tag.toStdString();
    }
    EXPECT_EQ(getString("TEMP_ERROR").count('\n'), 2);
}

TEST(LangData, HasSixtyFourRowsWithUniqueTagsAndFourEmptyRowsAtTheEnd) {
    QSet<QString> tags;
    for (int row = 0; row < 60; ++row) {
        const QString tag = QString::fromUtf8(LangData[row].tag);
        EXPECT_FALSE(tag.isEmpty()) << row;
        EXPECT_FALSE(QString::fromUtf8(LangData[row].english).isEmpty()) << row;
        // getString finds a text by tag alone, so a repeated tag would leave one of its rows out
        // of reach.
        EXPECT_FALSE(tags.contains(tag)) << tag.toStdString();
        tags.insert(tag);
    }
    for (int row = 60; row < 64; ++row) {
        // EXPECT_STREQ compares characters, and a null pointer here fails instead of passing as
        // empty.
        EXPECT_STREQ(LangData[row].tag, "");
        EXPECT_STREQ(LangData[row].english, "");
    }
}

} // namespace
