/*
 * Converts times and zone settings to and from the text the logger uses. clockStringNow() builds
 * the clock string, fourteen digits followed by "TZ:" and the zone code, and splitClockReply()
 * takes such a string apart again. The start time functions go between a text with separators and
 * plain digits. Input that does not fit gives no value, false or the text unchanged, depending on
 * the function.
 */
#include "clocks/clock_strings.h"

#include "settings/time_zone_table.h"

#include <QRegularExpression>

namespace {

const QString zoneMark = QStringLiteral("TZ:");
const QString clockDigitsFormat = QStringLiteral("yyyyMMddHHmmss");

// The zone at `timezone`, or no value when the field does not hold an index of the table.
std::optional<QString> zoneListText(const FieldValue& timezone) {
    const std::optional<long long> index = timezone.toWholeNumber();
    const QStringList& zones = tzShowValue();
    // The range is tested on the wide integer, before the cast; the table's size sets the upper
    // limit.
    if (!index || *index < 0 || *index >= zones.size()) {
        return std::nullopt;
    }
    return zones.at(static_cast<qsizetype>(*index));
}

} // namespace

bool isZoneIndex(const FieldValue& timezone) {
    return zoneListText(timezone).has_value();
}

std::optional<QString> clockStringNow(const FieldValue& timezone, const Clock& clock,
                                      Trace& trace) {
    QDateTime utc = clock.nowUtc().toUTC();
    // Cut down, not rounded: 12:00:05.900 becomes 12:00:05.
    utc = utc.addMSecs(-utc.time().msec());
    trace.line(QStringLiteral("UTC time: %1").arg(utc.toString(Qt::ISODate)));
    trace.line(QStringLiteral("UTC digits: %1").arg(clockDigits(utc)));

    const std::optional<QString> listText = zoneListText(timezone);
    if (!listText) {
        trace.line(
            QStringLiteral("Time zone index %1 is not in the zone table").arg(timezone.toText()));
        return std::nullopt;
    }
    const QString code = zoneCode(*listText);
    const std::optional<int> offset = zoneOffsetMinutes(code);
    if (!offset) {
        trace.line(QStringLiteral("Zone code %1 has no offset").arg(code));
        return std::nullopt;
    }
    // Both parts carry the sign: -210 minutes are traced as "-3 h -30 min".
    trace.line(QStringLiteral("Zone offset: %1 h %2 min").arg(*offset / 60).arg(*offset % 60));

    // The result still counts as UTC for Qt; only its digits are local. At 20:00 UTC an offset of
    // 480 minutes gives 04:00 of the next day.
    const QDateTime local = utc.addSecs(static_cast<qint64>(*offset) * 60);
    QString clockString = clockDigits(local) + zoneMark + code;
    trace.line(QStringLiteral("Clock string: %1").arg(clockString));
    return clockString;
}

ClockReplyParts splitClockReply(const QString& reply) {
    const qsizetype at = reply.indexOf(zoneMark);
    // A reply without the mark is all time, with an empty zone.
    if (at < 0) {
        return {reply, {}};
    }
    return {reply.left(at), reply.mid(at + zoneMark.size())};
}

QString clockDigits(const QDateTime& dateTime) {
    return dateTime.toString(clockDigitsFormat);
}

std::optional<int> zoneOffsetMinutes(const QString& zoneCode) {
    // Two characters for the minutes and at least one for the hours.
    if (zoneCode.size() < 3) {
        return std::nullopt;
    }
    const std::optional<long long> hours = parseWholeNumber(zoneCode.chopped(2));
    const std::optional<long long> minutes = parseWholeNumber(zoneCode.right(2));
    // The last two characters can read as a negative number, such as "-5", hence the test of the
    // minutes.
    if (!hours || !minutes || *minutes < 0 || *hours < -24 || *hours > 24) {
        return std::nullopt;
    }
    // The sign comes from the text, as hours of "-00" read as plain 0: "-0030" gives -30, and
    // "-0330" gives -180 - 30 = -210.
    const int sign = zoneCode.startsWith(QLatin1Char('-')) ? -1 : 1;
    return static_cast<int>(*hours * 60 + sign * *minutes);
}

QString deviceTimeText(const QString& clockReply) {
    const QString time = splitClockReply(clockReply).time;
    // Day first: 20240131080000 becomes "31-01-2024 08:00:00". mid() past the end gives an empty
    // text, so a short reply leaves gaps instead of failing.
    return time.mid(6, 2) + QLatin1Char('-') + time.mid(4, 2) + QLatin1Char('-') + time.mid(0, 4) +
           QLatin1Char(' ') + time.mid(8, 2) + QLatin1Char(':') + time.mid(10, 2) +
           QLatin1Char(':') + time.mid(12);
}

QString timedStartString(const FieldValue& startTime, const QString& clockString) {
    QString digits = startTime.toText();
    digits.remove(QLatin1Char(' '));
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char(':'));
    // The mark stays with the zone here: "2024-01-31 08:00:00" and a clock string ending in
    // "TZ:-0330" give "20240131080000TZ:-0330". Without a zone the digits stand alone.
    const qsizetype zoneAt = clockString.indexOf(QLatin1String("TZ"));
    const QString zonePart = zoneAt < 0 ? QString() : clockString.mid(zoneAt);
    return digits + zonePart;
}

QString startTimeEntryText(const QString& bootTimeValue) {
    static const QRegularExpression fourteenDigits(QStringLiteral("^[0-9]{14}$"));
    // Anything but fourteen digits is shown as it came.
    if (!fourteenDigits.match(bootTimeValue).hasMatch()) {
        return bootTimeValue;
    }
    // Laid out digit by digit, not through a date type: the entry must give back exactly the
    // digits the logger sent, whether or not they name a real date.
    return bootTimeValue.left(4) + QLatin1Char('-') + bootTimeValue.mid(4, 2) + QLatin1Char('-') +
           bootTimeValue.mid(6, 2) + QLatin1Char(' ') + bootTimeValue.mid(8, 2) + QLatin1Char(':') +
           bootTimeValue.mid(10, 2) + QLatin1Char(':') + bootTimeValue.mid(12, 2);
}

bool isLoggerStartTime(const FieldValue& startTime) {
    // Drops the same separators as timedStartString(), so the digits tested are the ones it would
    // put into its string.
    QString digits = startTime.toText();
    digits.remove(QLatin1Char(' '));
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char(':'));
    static const QRegularExpression fourteenDigits(QStringLiteral("^[0-9]{14}$"));
    if (!fourteenDigits.match(digits).hasMatch()) {
        return false;
    }
    // Fourteen digits need not name a date: 20240230080000 passes the pattern but fails here, as
    // February has no 30th.
    return QDateTime::fromString(digits, clockDigitsFormat).isValid();
}
