#include "readings/json_values.h"

#include "settings/time_zone_table.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>

std::optional<int> zoneOffsetMinutes(const FieldValue& zone) {
    const std::optional<long long> index = zone.toWholeNumber();
    if (!index || *index < 0 || *index >= tzShowValue().size()) {
        return std::nullopt;
    }
    static const QRegularExpression offset(QStringLiteral("^([+-])(\\d{1,2}):(\\d\\d)$"));
    const QRegularExpressionMatch match =
        offset.match(tzShowValue().at(static_cast<qsizetype>(*index)));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int minutes = match.captured(2).toInt() * 60 + match.captured(3).toInt();
    return match.captured(1) == QLatin1String("-") ? -minutes : minutes;
}

QJsonValue zoneJson(const FieldValue& zone) {
    const std::optional<int> offset = zoneOffsetMinutes(zone);
    if (!offset) {
        return QJsonValue();
    }
    const qsizetype index = static_cast<qsizetype>(*zone.toWholeNumber());
    return QJsonObject{{QStringLiteral("offsetMinutes"), *offset},
                       {QStringLiteral("text"), QStringLiteral("UTC") + tzShowValue().at(index)}};
}

QJsonValue isoLoggerTime(const QString& text, const QString& format, std::optional<int> offset) {
    // The logger's wall-clock time is read as UTC and printed back as it is: read as local
    // time it would ask the C library for the computer's zone, which is not safe while several
    // loggers are written at once, and a time in a daylight-saving gap would move.
    const qsizetype textSpace = text.indexOf(u' ');
    const qsizetype formatSpace = format.indexOf(u' ');
    if (textSpace < 0 || formatSpace < 0) {
        return QJsonValue();
    }
    const QDate date = QDate::fromString(text.first(textSpace), format.first(formatSpace));
    const QTime clock =
        QTime::fromString(text.sliced(textSpace + 1), format.sliced(formatSpace + 1));
    if (!date.isValid() || !clock.isValid()) {
        return QJsonValue();
    }
    const QDateTime time(date, clock, Qt::UTC);
    QString iso = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (offset) {
        // "+00:00" rather than "Z", so that every time reads alike.
        const int minutes = *offset < 0 ? -*offset : *offset;
        iso += QStringLiteral("%1%2:%3")
                   .arg(*offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                   .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return iso;
}
