/*
 * Finds the clock-setting command among the texts sent and rewrites its clock string as ISO 8601.
 * sentClockText cuts off the command prefix, and isoClockText splits the rest into time digits and
 * zone code.
 */
#include "recording/sent_clock.h"

#include "clocks/clock_strings.h"
#include "protocol/at_commands.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// "+01:00" for 60 minutes east of UTC.
QString offsetText(int minutes) {
    // The sign is taken off first, because division and remainder of a negative number would both
    // carry it: -270 gives "-04:30".
    const int magnitude = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("%1%2:%3")
        .arg(QChar(minutes < 0 ? u'-' : u'+'))
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

QString isoClockText(const QString& clockString) {
    const ClockReplyParts parts = splitClockReply(clockString.trimmed());
    const std::optional<int> offset = zoneOffsetMinutes(parts.zoneCode.trimmed());
    // Read as UTC, which has no gaps: the digits are the zone's own wall clock.
    const QDateTime local(QDate::fromString(parts.time.left(8), QStringLiteral("yyyyMMdd")),
                          QTime::fromString(parts.time.mid(8), QStringLiteral("HHmmss")),
                          QTimeZone::utc());
    // The time must be exactly 14 characters, eight for the date and six for the clock; otherwise
    // the result is empty.
    if (!offset || parts.time.size() != 14 || !local.isValid()) {
        return {};
    }
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offsetText(*offset);
}

} // namespace

QString sentClockText(const QStringList& sent) {
    const QString prefix = commandText(Command::SetTime);
    for (const QString& text : sent) {
        if (text.startsWith(prefix)) {
            return isoClockText(text.mid(prefix.size()));
        }
    }
    return {};
}
