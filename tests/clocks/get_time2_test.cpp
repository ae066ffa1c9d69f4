/*
 * Runs getTime2 on a virtual clock set to a known UTC moment, with recorded boxes in place of
 * dialogs and a trace that keeps its lines. A valid row of the zone table gives the zone's local
 * time as fourteen digits, followed by TZ: and the zone code, and no box appears. For any of the
 * invalid zones tried here the retry question is asked: no ends the call without a value, and yes
 * makes another attempt with the clock and zone as they are by then.
 */
#include "app/command_endings.h"
#include "clocks/clock_strings.h"
#include "commands/clock_prompt.h"
#include "sim/virtual_clock.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/capturing_trace.h"
#include "tests/support/recording_dialogs.h"

#include <gtest/gtest.h>

namespace {

// 06:07:08 UTC is early enough for the -12:00 zone to fall on the day before, at 18:07:08 on 4
// March.
const QDateTime march5 = QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8), Qt::UTC);
const QString errorTitle = QStringLiteral("错误");
const QString retryQuestion = QStringLiteral("Get UTC-0 Time Error! Retry?");

// The window's answer to the question, asked through recorded boxes.
std::function<bool()> retryBy(RecordingDialogs& dialogs) {
    // The function holds a reference to the dialogs, so they must outlive it.
    return [&dialogs] { return askClockRetry(dialogs); };
}

struct Case {
    QDateTime utc;
    // A row of the zone table, not an offset: 27 is +8:00 and 8 is -4:30.
    FieldValue timezone;
    const char* clockString;
};

// The offset can carry the date across a day, month or year: 20:30 on 31 December at +12:00 is
// 08:30 on 1 January. The February rows tell a leap year from a common one, and 999 ms are cut
// off, not rounded up to the next second.
TEST(GetTime2, LocalTimeOfTheChosenZoneWithItsCode) {
    const Case cases[] = {
        {march5, 27, "20240305140708TZ:800"},
        {march5, 8, "20240305013708TZ:-430"},
        {march5, 10, "20240305023708TZ:-330"},
        {march5, 0, "20240304180708TZ:-1200"},
        {march5, 14, "20240305060708TZ:000"},
        {march5, 23, "20240305115208TZ:545"},
        {march5, 32, "20240305180708TZ:1200"},
        {QDateTime(QDate(2023, 12, 31), QTime(20, 30, 0), Qt::UTC), 32, "20240101083000TZ:1200"},
        {QDateTime(QDate(2024, 2, 28), QTime(20, 0, 0), Qt::UTC), 27, "20240229040000TZ:800"},
        {QDateTime(QDate(2023, 2, 28), QTime(20, 0, 0), Qt::UTC), 27, "20230301040000TZ:800"},
        {QDateTime(QDate(2024, 1, 1), QTime(2, 0, 0), Qt::UTC), 7, "20231231210000TZ:-500"},
        {QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0, 999), Qt::UTC), 14, "20240305120000TZ:000"},
        // A zone kept as text (after a template load) reads as its index.
        {march5, QStringLiteral("27"), "20240305140708TZ:800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockString);
        VirtualClock clock(c.utc);
        RecordingDialogs dialogs;
        CapturingTrace capture;
        EXPECT_EQ(getTime2(c.timezone, clock, retryBy(dialogs), capture.trace),
                  QString::fromUtf8(c.clockString));
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

TEST(GetTime2, TracesTheUtcTimeItsDigitsTheOffsetAndTheResult) {
    VirtualClock clock(march5);
    RecordingDialogs dialogs;
    CapturingTrace capture;
    ASSERT_TRUE(getTime2(8, clock, retryBy(dialogs), capture.trace));
    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("20240305060708")));
    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("-4")));
    // The minutes carry the sign of the zone. The code -430 does not contain "-30", so the traced
    // code alone cannot satisfy this check.
    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("-30")));
    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("20240305013708TZ:-430")));
}

TEST(GetTime2, AnIndexOutsideTheTableAsksAndGivesNothingOnNo) {
    // The last valid row is 32, so 33 is the first one past the end. The others are a negative
    // row, an empty value and text that is no number.
    const FieldValue badZones[] = {33, -1, FieldValue(), QStringLiteral("abc")};
    for (const FieldValue& zone : badZones) {
        SCOPED_TRACE(zone.toText().toStdString());
        VirtualClock clock(march5);
        RecordingDialogs dialogs;
        CapturingTrace capture;
        // No answers are queued, and the question then counts as answered with no: one box, then
        // no value.
        EXPECT_EQ(getTime2(zone, clock, retryBy(dialogs), capture.trace), std::nullopt);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::YesNo);
        EXPECT_EQ(dialogs.boxes[0].title, errorTitle);
        EXPECT_EQ(dialogs.boxes[0].text, retryQuestion);
        EXPECT_FALSE(capture.lines().isEmpty());
    }
}

TEST(GetTime2, AsksAgainAfterEveryYes) {
    VirtualClock clock(march5);
    RecordingDialogs dialogs;
    // The zone stays invalid, so each yes leads to another failed attempt and another box. The
    // third answer ends it.
    dialogs.yesNoAnswers = {true, true, false};
    CapturingTrace capture;
    EXPECT_EQ(getTime2(33, clock, retryBy(dialogs), capture.trace), std::nullopt);
    EXPECT_EQ(dialogs.boxes.size(), 3u);
}

TEST(GetTime2, ARetryReadsTheClockAfresh) {
    VirtualClock clock(march5);
    // A variable of its own, because the box handler changes it during the call. getTime2 has to
    // read the zone again for each attempt, or 33 would fail a second time.
    FieldValue zone = 33;
    RecordingDialogs dialogs;
    dialogs.yesNoAnswers = {true};
    // While the question is open, time passes and the zone becomes valid.
    dialogs.onBox = [&](const RecordingDialogs::Box&) {
        // Sleeping moves the virtual clock on by 65 s, from 06:07:08 to 06:08:13 UTC, which is
        // 14:08:13 at +8:00.
        clock.sleep(std::chrono::seconds(65));
        zone = 27;
    };
    CapturingTrace capture;
    EXPECT_EQ(getTime2(zone, clock, retryBy(dialogs), capture.trace),
              QStringLiteral("20240305140813TZ:800"));
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

} // namespace
