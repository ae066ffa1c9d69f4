/*
 * Pins the text rules that turn zone codes, clock strings and start times into one another, with
 * no clock or logger involved. A reply such as 20240305140708TZ:800 is split at its first TZ:
 * mark; the front part is laid out for display and the back part is the zone code, which is looked
 * up in the zone table. In the other direction, a start time loses its separators and takes over
 * the zone part of a clock string. Text that is cut short or oddly formed has a fixed result too,
 * and many rows are there to hold it.
 */
#include "clocks/clock_strings.h"
#include "clocks/time_zone_lookup.h"
#include "settings/time_zone_table.h"
#include "tests/protocol/qstring_printing.h"
#include "ui_text/language.h"

#include <gtest/gtest.h>

namespace {

// The code must match exactly: a plus sign, a leading zero, a space or a line ending makes it
// unknown. The one short form is "0", which finds the same row as "000".
TEST(ZoneIndexForCode, ExactCodesAndTheShortUtcCode) {
    const struct {
        const char* code;
        // Empty braces stand for no value, meaning that the code is not in the table.
        std::optional<int> index;
    } cases[] = {
        {"800", 27},  {"000", 14},  {"0", 14},    {"-430", 8},   {"430", 20},
        {"-1200", 0}, {"1200", 32}, {"545", 23},  {"-330", 10},  {"-100", 13},
        {"+800", {}}, {"8", {}},    {"0800", {}}, {"800\n", {}}, {"800\r\n", {}},
        {" 800", {}}, {"", {}},     {"00", {}},   {"-0", {}},    {"+0:00", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(zoneIndexForCode(QString::fromUtf8(c.code)), c.index);
    }
}

// This holds only while every row has a code of its own. If two rows shared one, a search by code
// could return just one of them, and the other would fail here.
TEST(ZoneIndexForCode, EveryTableEntryFindsItself) {
    const QStringList& zones = tzShowValue();
    for (int index = 0; index < zones.size(); ++index) {
        EXPECT_EQ(zoneIndexForCode(zoneCode(zones.at(index))), index) << index;
    }
}

TEST(UnknownTimeZoneBox, NamesTheCodeAsReceived) {
    // The line ending stays in the message, which shows why a code that looks right was not found.
    EXPECT_EQ(unknownTimeZoneText(QStringLiteral("800\r\n")),
              QStringLiteral("Unknown time zone: 800\r\n"));
    EXPECT_EQ(unknownTimeZoneText(QString()), QStringLiteral("Unknown time zone: "));
    EXPECT_EQ(getString(QStringLiteral("HINT")), QStringLiteral("Hint"));
}

// The last two digits are minutes, the digits before them are hours, and the sign covers both:
// -430 is -(4 * 60 + 30) = -270. A single digit such as "8" gives no value.
TEST(ZoneOffsetMinutes, SignedHoursAndMinutesOfTheCode) {
    const struct {
        const char* code;
        std::optional<int> minutes;
    } cases[] = {
        {"000", 0},      {"800", 480},  {"-430", -270}, {"-330", -210}, {"545", 345},
        {"-1200", -720}, {"1200", 720}, {"", {}},       {"8", {}},      {"abc", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(zoneOffsetMinutes(QString::fromUtf8(c.code)), c.minutes);
    }
}

// Without a mark, the whole reply is the time and the zone is empty. A second mark stays in the
// zone part, and so does a line ending, which the zone lookup then refuses.
TEST(SplitClockReply, TimeBeforeTheFirstMarkZoneAfterIt) {
    const struct {
        const char* reply;
        const char* time;
        const char* zone;
    } cases[] = {
        {"20240305140708TZ:800", "20240305140708", "800"},
        {"20240305140708TZ:-430\r\n", "20240305140708", "-430\r\n"},
        {"20240305140708TZ:800TZ:100", "20240305140708", "800TZ:100"},
        {"20240305140708", "20240305140708", ""},
        {"TZ:", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const ClockReplyParts parts = splitClockReply(QString::fromUtf8(c.reply));
        EXPECT_EQ(parts.time, QString::fromUtf8(c.time));
        EXPECT_EQ(parts.zoneCode, QString::fromUtf8(c.zone));
    }
}

// The parts are cut by position: four characters of year, two each of month, day, hour and minute,
// and the rest as seconds. Thus 2024030 gives the day "0" and no time, while extra digits after
// the seconds are kept, as in 07:0899.
TEST(DeviceTimeText, DayMonthYearFromTheTimePartCutShortWithoutFailing) {
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {"20240305140708TZ:800", "05-03-2024 14:07:08"},
        {"20240305140708", "05-03-2024 14:07:08"},
        {"202403051407TZ:800", "05-03-2024 14:07:"},
        {"2024030514TZ:800", "05-03-2024 14::"},
        {"2024030", "0-03-2024 ::"},
        {"2024", "--2024 ::"},
        {"20", "--20 ::"},
        {"", "-- ::"},
        {"TZ:800", "-- ::"},
        {"20240305140708\r\n", "05-03-2024 14:07:08\r\n"},
        {"2024030514070899TZ:0", "05-03-2024 14:07:0899"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(deviceTimeText(QString::fromUtf8(c.reply)), QString::fromUtf8(c.shown));
    }
}

// Spaces, hyphens and colons are dropped, other characters stay. Only the part of the clock string
// from TZ: on is used, so its date has no effect, and an empty start time leaves just TZ:800.
TEST(TimedStartString, StartTimeWithoutSeparatorsThenTheZonePart) {
    const struct {
        FieldValue startTime;
        const char* clockString;
        const char* argument;
    } cases[] = {
        {QStringLiteral("2024-03-06 08:00:00"), "20240305140708TZ:800", "20240306080000TZ:800"},
        {QStringLiteral("2024-03-06 08:00:00"), "20240305013708TZ:-430", "20240306080000TZ:-430"},
        {QStringLiteral(" 2024 - 03-06  08 : 00:00 "), "20240305060708TZ:000",
         "20240306080000TZ:000"},
        // Not otherwise checked or reordered.
        {QStringLiteral("06/03/2024 8h"), "20240305140708TZ:800", "06/03/20248hTZ:800"},
        {QString(), "20240305140708TZ:800", "TZ:800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(timedStartString(c.startTime, QString::fromUtf8(c.clockString)),
                  QString::fromUtf8(c.argument));
    }
}

TEST(StartTimeEntryText, FourteenDigitsLaidOutAsDateAndTime) {
    EXPECT_EQ(startTimeEntryText(QStringLiteral("20240306080000")),
              QStringLiteral("2024-03-06 08:00:00"));
    EXPECT_EQ(startTimeEntryText(QStringLiteral("20231231235959")),
              QStringLiteral("2023-12-31 23:59:59"));
}

// Only text of exactly fourteen digits is laid out. Thirteen or fifteen digits, a letter at the
// end or a trailing line ending leave the text as it came.
TEST(StartTimeEntryText, OtherRepliesShownUnchanged) {
    for (const QString& value :
         {QString(), QStringLiteral("2024030608000"), QStringLiteral("202403060800001"),
          QStringLiteral("1709712000"), QStringLiteral("2024-03-06 08:00:00"),
          QStringLiteral("20240306080000;"), QStringLiteral("20240306080000\r\n"),
          QStringLiteral("2024030608000a")}) {
        EXPECT_EQ(startTimeEntryText(value), value);
    }
}

// A start time that was read and laid out must be written back as the same digits. Month 13 and
// all zeros are included because the layout goes by position and does not check the date.
TEST(StartTimeEntryText, WrittenBackUnchangedGivesTheSameDigits) {
    const QString zonePart = QStringLiteral("20240305140708TZ:800");
    for (const QString& digits :
         {QStringLiteral("20240306080000"), QStringLiteral("20240229235959"),
          QStringLiteral("20241301000000"), QStringLiteral("00000000000000")}) {
        EXPECT_EQ(timedStartString(startTimeEntryText(digits), zonePart),
                  digits + QStringLiteral("TZ:800"));
    }
}

} // namespace
