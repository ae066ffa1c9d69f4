/*
 * Turns the text of a date or a date and time into UTC text with milliseconds, after checking its
 * shape and then its calendar value.
 */
#include "clocks/date_bounds.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace {

QString utcText(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

std::optional<QString> utcBound(const QString& text, DateBound bound) {
    static const QRegularExpression dateOnly(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression dateAndTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?"
                       "(Z|[+-]\\d{2}:\\d{2})?$"));
    // The pattern settles the shape only: 2026-02-30 matches it and is turned away by isValid
    // below.
    if (dateOnly.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid()) {
            return std::nullopt;
        }
        // A day's end is taken from the next day's start, so a 23- or 25-hour day is still covered
        // whole. At UTC+1, Until 2026-03-01 gives 2026-03-01T22:59:59.999Z.
        const QDateTime start = date.startOfDay();
        return utcText(bound == DateBound::Since ? start
                                                 : date.addDays(1).startOfDay().addMSecs(-1));
    }
    if (!dateAndTime.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return utcText(moment);
}

QString dateForms() {
    return QStringLiteral("an ISO 8601 date such as 2026-03-01, or a date and time such as "
                          "2026-03-01T08:15 or 2026-03-01T08:15:00+01:00");
}
