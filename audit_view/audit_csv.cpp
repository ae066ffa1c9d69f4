#include "audit_view/audit_csv.h"

#include "audit_view/record_fields.h"
#include "files/csv_cell.h"
#include "seams/printable_json.h"
#include "seams/printable_text.h"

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

// A settings cell: JSON, whose escapes already write out every control character.
QString compact(const QJsonObject& object) {
    return printableJson(QJsonDocument(object), QJsonDocument::Compact);
}

// The commands, one per line of their cell, each with its control characters written out.
QString commandLines(const QStringList& commands) {
    QStringList lines;
    for (const QString& command : commands) {
        lines.append(printableText(command, Backslashes::Kept));
    }
    return lines.join(QLatin1Char('\n'));
}

QString row(const AuditRecord& record) {
    const AuditEntry& entry = record.entry;
    const std::optional<AuditClosing>& closing = record.closing;
    // Text from outside (a device ID, an operator's name, a reason, a logger's reply) has its
    // control characters written out, as the run log has: "\e" for ESC, "\xNN" for the others.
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
    };
    const QStringList written{
        compact(entry.settingsBefore),
        compact(entry.settingsSent),
        closing ? compact(closing->end.settingsReadBack) : QString(),
        closing ? commandLines(closing->end.commands) : QString(),
    };
    QStringList cells{csvNumberCell(QString::number(record.sequence))};
    for (const QString& text : texts) {
        cells.append(csvTextCell(printableText(text, Backslashes::Kept)));
    }
    for (const QString& text : written) {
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
