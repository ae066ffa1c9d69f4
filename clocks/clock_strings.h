#pragma once

#include "seams/clock.h"
#include "seams/trace.h"
#include "settings/field_value.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Clock strings travel between the tool and the logger as 14 digits of a local date and
// time (yyyyMMddHHmmss), then "TZ:", then the zone code: 20240305140708TZ:800.

// The two parts of a clock reply, split at its first "TZ:": the time before it and the zone
// code after it, to the end of the reply (a serial line end stays on the zone code). A reply
// without "TZ:" is all time and no zone code.
struct ClockReplyParts {
    QString time;
    QString zoneCode;
};
ClockReplyParts splitClockReply(const QString& reply);

// The 14 digits of a date and time, year first.
QString clockDigits(const QDateTime& dateTime);

// The UTC offset a zone code stands for, in minutes: the code without its last two
// characters is the signed hours, the last two the minutes, which carry the sign of the
// code ("-430" -> -270, "545" -> 345, "000" -> 0). No value for a code that does not read so.
std::optional<int> zoneOffsetMinutes(const QString& zoneCode);

// The clock string to send to the logger now: the computer's UTC time without its fraction
// of a second, moved by the offset of the zone at index `timezone` of tzShowValue, followed
// by "TZ:" and that zone's code as the table writes it. No value when `timezone` is not an
// index of the table. Each step is traced.
std::optional<QString> clockStringNow(const FieldValue& timezone, const Clock& clock, Trace& trace);

// Whether `timezone` holds an index of the zone table, so that a clock string can be built.
bool isZoneIndex(const FieldValue& timezone);

// The Device Time text of a clock reply: day-month-year and the time, "05-03-2024 14:07:08"
// for "20240305140708TZ:800", taken piece by piece from the time part as the logger sent it
// (no zone conversion). A time part shorter than 14 characters gives pieces that are cut
// short or empty; nothing fails.
QString deviceTimeText(const QString& clockReply);

// The argument of the timed-start command: the start-time text with every blank, "-" and ":"
// removed, followed by the zone part of `clockString` (from its first "TZ" to the end).
// "2024-03-06 08:00:00" with "...TZ:800" gives "20240306080000TZ:800". The start-time text is
// not otherwise checked or reordered.
QString timedStartString(const FieldValue& startTime, const QString& clockString);

// The computer clock text lives in config/clock_text.h (computerClockText).

// The logger reports its start time (the reply to "GETMULTID:BootTime:" once "BootTime:" is
// removed) as 14 digits, yyyyMMddHHmmss in the logger's local time, with no zone. The Start
// Time entry shows them as "yyyy-MM-dd HH:mm:ss" ("20240306080000" -> "2024-03-06 08:00:00"),
// so that the timed-start string built from the unchanged entry gives the logger back the
// same 14 digits. A value that is not exactly 14 digits is shown unchanged.
QString startTimeEntryText(const QString& bootTimeValue);

// Whether a start-time text is one the logger can take: once every blank, "-" and ":" is
// removed, exactly 14 ASCII digits that name a real date and time (yyyyMMddHHmmss).
bool isLoggerStartTime(const FieldValue& startTime);
