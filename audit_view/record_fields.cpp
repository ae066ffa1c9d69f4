#include "audit_view/record_fields.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// "+01:00" as seconds east of UTC, or nothing.
std::optional<int> offsetSeconds(const QString& offset) {
    static const QRegularExpression form(QStringLiteral("^([+-])(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(offset);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int seconds = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60;
    return match.captured(1) == QLatin1String("-") ? -seconds : seconds;
}

} // namespace

QString localTimeText(const QString& utcTime, const QString& utcOffset) {
    const QDateTime utc = QDateTime::fromString(utcTime, Qt::ISODateWithMs);
    const std::optional<int> offset = offsetSeconds(utcOffset);
    if (!utc.isValid() || !offset) {
        return utcTime;
    }
    return utc.toOffsetFromUtc(*offset).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + utcOffset;
}

QString loggerText(const AuditEntry& entry) {
    return entry.deviceId.isEmpty() ? entry.node + QStringLiteral(" (device ID not read)")
                                    : entry.deviceId;
}

QString unknownEndingText(const AuditRecord& record) {
    const bool sentAny = record.closing && !record.closing->end.commands.isEmpty();
    return sentAny ? QStringLiteral("The record was ended unknown: the commands above went out, "
                                    "but whether the logger took them is not known.")
                   : QStringLiteral("The record was ended unknown: the tool stopped before it "
                                    "recorded its ending, so which of the settings to be sent "
                                    "went out, and whether the logger took them, is not known.");
}

QString readBackWord(const AuditRecord& record) {
    return record.endedDone() ? record.closing->end.readBack : QString();
}

QString endingWord(const AuditRecord& record) {
    return auditEndingWord(record.closing ? record.closing->end.ending : AuditEnding::Unknown);
}

QString settingText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("-");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}
