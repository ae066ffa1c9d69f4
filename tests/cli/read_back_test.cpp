// The read-back after a write: every setting written that the logger reports, its clock within
// the tolerance, each difference told in the units the tool shows.
#include "cli/settings_view.h"
#include "settings/time_zone_table.h"
#include "tests/protocol/qstring_printing.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The reading's fixed moment. It is 14:07:08 UTC, so a logger set to +8:00 should show 22:07:08 on
// the same day.
const QDateTime readAt(QDate(2024, 3, 5), QTime(14, 7, 8), Qt::UTC);

SETTINGDATA written() {
    SETTINGDATA record;
    record.tempStyle = 0;
    record.recordInterval = 10;
    record.startDelay = 30;
    // The zone is stored as a row of the zone table. It is looked up by its text, so the record
    // stays right if rows are added or moved.
    record.timezone = static_cast<int>(tzShowValue().indexOf(QStringLiteral("+8:00")));
    // Temperatures are held in tenths of a degree: 255 is told as 25.5 and -50 as -5.0. Humidity
    // is held in whole units, so 70 is told as 70.
    record.h1temp = 255;
    record.l1temp = -50;
    record.h1humi = 70;
    record.l1humi = 20;
    record.setKeyStopEnable = 1;
    record.startMode = 1;
    record.startTime = QStringLiteral("2024-03-06 08:00:00");
    record.pdfPassword = QStringLiteral("pw");
    return record;
}

// What a logger that kept everything gives back: its clock 8 hours ahead of UTC.
LoggerReading keptEverything() {
    LoggerReading reading;
    reading.record = written();
    reading.deviceTime = QStringLiteral("05-03-2024 22:07:08");
    // The time the clock was asked for is not set here, so the clock is judged against this one
    // moment unless a case sets it.
    reading.deviceTimeReadAt = readAt;
    return reading;
}

// Each case starts from a reading that agrees in everything and changes only what it is about, so
// the difference reported can have no other cause.
struct ReadBackCase {
    const char* what;
    LinkKind link;
    std::function<void(LoggerReading&)> change;
    // The whole message is compared, word for word. Without a value, the reading must be accepted.
    std::optional<QString> difference;
};

// A clock exactly 5 s off in either direction passes and one 6 s off fails. A changed unit is
// reported over HID but passes over serial. The password message names neither the written nor the
// returned text.
TEST(ReadBack, FindsTheFirstSettingTheLoggerDidNotKeep) {
    const std::vector<ReadBackCase> cases = {
        {"kept everything", LinkKind::Hid, [](LoggerReading&) {}, std::nullopt},
        {"clock 5 s behind", LinkKind::Hid,
         [](LoggerReading& r) { r.deviceTime = "05-03-2024 22:07:03"; }, std::nullopt},
        {"clock 5 s ahead", LinkKind::Serial,
         [](LoggerReading& r) { r.deviceTime = "05-03-2024 22:07:13"; }, std::nullopt},
        {"clock 6 s behind", LinkKind::Hid,
         [](LoggerReading& r) { r.deviceTime = "05-03-2024 22:07:02"; },
         "the clock was read back as \"05-03-2024 22:07:02\", not within 5 s of "
         "\"05-03-2024 22:07:08\""},
        {"a reply that came 20 s after the clock was asked for, the clock read in between",
         LinkKind::Hid,
         [](LoggerReading& r) {
             // The clock was asked for at 22:06:48 local time and the reply came at 22:07:08. A
             // clock showing 22:06:50 lies between the two, so it passes although it is 18 s
             // behind the reply.
             r.deviceTimeAskedAt = readAt.addSecs(-20);
             r.deviceTime = "05-03-2024 22:06:50";
         },
         std::nullopt},
        {"a clock 8 s behind the moment it was asked for", LinkKind::Hid,
         [](LoggerReading& r) {
             // The earliest clock accepted is 22:06:48 less 5 s, which is 22:06:43. This one shows
             // 22:06:40, and the message gives both ends of the span.
             r.deviceTimeAskedAt = readAt.addSecs(-20);
             r.deviceTime = "05-03-2024 22:06:40";
         },
         "the clock was read back as \"05-03-2024 22:06:40\", not within 5 s of "
         "\"05-03-2024 22:06:48\" to \"05-03-2024 22:07:08\""},
        {"a clock 6 s ahead of its late reply", LinkKind::Hid,
         [](LoggerReading& r) {
             // An earlier asking time widens the span only backwards. Its late end stays at
             // 22:07:08 plus 5 s, so 22:07:14 is one second too far.
             r.deviceTimeAskedAt = readAt.addSecs(-20);
             r.deviceTime = "05-03-2024 22:07:14";
         },
         "the clock was read back as \"05-03-2024 22:07:14\", not within 5 s of "
         "\"05-03-2024 22:06:48\" to \"05-03-2024 22:07:08\""},
        {"the old clock, an hour slow, over serial", LinkKind::Serial,
         [](LoggerReading& r) { r.deviceTime = "05-03-2024 21:07:08"; },
         "the clock was read back as \"05-03-2024 21:07:08\", not within 5 s of "
         "\"05-03-2024 22:07:08\""},
        {"a clock that is no date", LinkKind::Hid,
         [](LoggerReading& r) { r.deviceTime = "00-00-0000 99:00:00"; },
         "the clock was read back as \"00-00-0000 99:00:00\", not within 5 s of "
         "\"05-03-2024 22:07:08\""},
        {"the zone", LinkKind::Hid,
         [](LoggerReading& r) {
             // The clock text still fits the zone that was written, so the zone itself has to be
             // named and not the clock.
             r.record.timezone = static_cast<int>(tzShowValue().indexOf("+0:00"));
         },
         "the time zone was read back as \"UTC+0:00\", not \"UTC+8:00\""},
        {"high limit", LinkKind::Hid, [](LoggerReading& r) { r.record.h1temp = 300; },
         "the high temperature was read back as \"30.0\", not \"25.5\""},
        {"low limit over serial", LinkKind::Serial,
         [](LoggerReading& r) { r.record.l1temp = -100; },
         "the low temperature was read back as \"-10.0\", not \"-5.0\""},
        {"unit", LinkKind::Hid, [](LoggerReading& r) { r.record.tempStyle = 1; },
         "the temperature unit was read back as \"F\", not \"C\""},
        {"unit over serial: not read", LinkKind::Serial,
         [](LoggerReading& r) { r.record.tempStyle = 1; }, std::nullopt},
        {"start mode", LinkKind::Hid, [](LoggerReading& r) { r.record.startMode = 0; },
         "the start mode was read back as \"manual\", not \"timed\""},
        {"start time", LinkKind::Hid,
         [](LoggerReading& r) { r.record.startTime = QStringLiteral("2024-03-07 09:00:00"); },
         "the start time was read back as \"2024-03-07 09:00:00\", not \"2024-03-06 08:00:00\""},
        {"stop button", LinkKind::Hid, [](LoggerReading& r) { r.record.setKeyStopEnable = 0; },
         "the stop button was read back as \"disabled\", not \"enabled\""},
        {"interval", LinkKind::Serial, [](LoggerReading& r) { r.record.recordInterval = 15; },
         "the recording interval was read back as \"15\", not \"10\""},
        {"high humidity", LinkKind::Hid, [](LoggerReading& r) { r.record.h1humi = 80; },
         "the high humidity was read back as \"80\", not \"70\""},
        {"password", LinkKind::Hid, [](LoggerReading& r) { r.record.pdfPassword = "other"; },
         "the PDF password was not read back as written"},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reading for each case, so that one case's change cannot reach the next.
        LoggerReading back = keptEverything();
        back.link = c.link;
        c.change(back);
        EXPECT_EQ(firstDifference(c.link, QStringLiteral("QV"), written(), back), c.difference);
    }
}

} // namespace
