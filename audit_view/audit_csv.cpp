#include "audit_view/audit_csv.h"

#include "audit_view/record_fields.h"
#include "files/csv_cell.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

const QStringList header{
    QStringLiteral("sequence"),
    QStringLiteral("time"),
    QStringLiteral("utc_time"),
    QStringLiteral("operator"),
    QStringLiteral("operator_name"),
    QStringLiteral("computer"),
    QStringLiteral("station"),
    QStringLiteral("tool_version"),
    QStringLiteral("front_end"),
    QStringLiteral("action"),
    QStringLiteral("device_id"),
    QStringLiteral("node"),
    QStringLiteral("link"),
    QStringLiteral("ending"),
    QStringLiteral("cause"),
    QStringLiteral("reason"),
    QStringLiteral("settings_before"),
    QStringLiteral("settings_sent"),
    QStringLiteral("settings_read_back"),
    QStringLiteral("commands"),
};

QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString row(const AuditRecord& record) {
    const AuditEntry& entry = record.entry;
    const std::optional<AuditClosing>& closing = record.closing;
    const QStringList texts{
        localTimeText(record.utcTime, record.utcOffset),
        record.utcTime,
        record.by.account,
        record.by.displayName,
        record.by.computer,
        record.station,
        record.by.toolVersion,
        entry.frontEnd,
        entry.action,
        entry.deviceId,
        entry.node,
        entry.link,
        endingWord(record),
        closing ? closing->end.cause : QString(),
        entry.reason,
        compact(entry.settingsBefore),
        compact(entry.settingsSent),
        closing ? compact(closing->end.settingsReadBack) : QString(),
        closing ? closing->end.commands.join(QLatin1Char('\n')) : QString(),
    };
    QStringList cells{csvNumberCell(QString::number(record.sequence))};
    for (const QString& text : texts) {
        cells.append(csvTextCell(text));
    }
    return cells.join(QLatin1Char(','));
}

} // namespace

QByteArray auditCsv(const std::vector<AuditRecord>& records, bool byteOrderMark) {
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const AuditRecord& record : records) {
        text += row(record) + QStringLiteral("\r\n");
    }
    return (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}
