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
    const QDateTime time = QDateTime::fromString(text, format);
    if (!time.isValid()) {
        return QJsonValue();
    }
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
