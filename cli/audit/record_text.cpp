#include "cli/audit/record_text.h"

#include "audit/command_masking.h"
#include "cli/audit/record_fields.h"
#include "seams/printable_text.h"

#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace {

// Rows of columns, each column as wide as its widest cell, two spaces apart.
QString alignedRows(const QList<QStringList>& rows, const QString& indent) {
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) {
                widths.append(0);
            }
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i) {
            cells.append(i + 1 < row.size() ? row[i].leftJustified(widths[i]) : row[i]);
        }
        QString line = indent + cells.join(QStringLiteral("  "));
        while (line.endsWith(u' ')) {
            line.chop(1);
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

QStringList settingKeys(const AuditRecord& record) {
    QStringList keys = record.entry.settingsBefore.keys() + record.entry.settingsSent.keys();
    if (record.closing) {
        keys += record.closing->end.settingsReadBack.keys();
    }
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end());
    return keys;
}

// "*" when the setting was changed, "!" when it read back other than sent, both, or blank. The
// PDF password is recorded as its marker before and after, and as "changed" or "unchanged"
// where it was sent: only that word tells.
QString changeMarks(const QJsonValue& before, const QJsonValue& sent, const QJsonValue& readBack,
                    bool readBackKnown) {
    const QJsonValue marker(auditPasswordMarker());
    if (before == marker || readBack == marker) {
        return sent == QJsonValue(QStringLiteral("changed")) ? QStringLiteral("* ")
                                                             : QStringLiteral("  ");
    }
    QString marks;
    marks += !sent.isUndefined() && sent != before ? u'*' : u' ';
    marks += readBackKnown && !sent.isUndefined() && readBack != sent ? u'!' : u' ';
    return marks;
}

QString settingsTable(const AuditRecord& record) {
    const QJsonObject& before = record.entry.settingsBefore;
    const QJsonObject& sent = record.entry.settingsSent;
    const bool readBackKnown = record.closing && !record.closing->end.settingsReadBack.isEmpty();
    const QJsonObject readBack =
        readBackKnown ? record.closing->end.settingsReadBack : QJsonObject();
    QList<QStringList> rows{{QStringLiteral("  "), QStringLiteral("Setting"),
                             QStringLiteral("Before"), QStringLiteral("Sent"),
                             QStringLiteral("Read back")}};
    for (const QString& key : settingKeys(record)) {
        rows.append(
            {changeMarks(before.value(key), sent.value(key), readBack.value(key), readBackKnown),
             printableText(key), printableText(settingText(before.value(key))),
             printableText(settingText(sent.value(key))),
             printableText(readBackKnown ? settingText(readBack.value(key))
                                         : QStringLiteral("-"))});
    }
    return alignedRows(rows, QStringLiteral("  "));
}

QString commandLines(const AuditRecord& record) {
    if (!record.closing || record.closing->end.commands.isEmpty()) {
        return QStringLiteral("  (none recorded)\n");
    }
    QList<QStringList> rows;
    int number = 0;
    for (const QString& command : record.closing->end.commands) {
        rows.append({QString::number(++number), printableText(command)});
    }
    return alignedRows(rows, QStringLiteral("  "));
}

QString endingLine(const AuditRecord& record) {
    if (!record.closing) {
        return QStringLiteral("ended unknown (the record was never ended)");
    }
    const AuditClosing& closing = *record.closing;
    QString line = record.endingText();
    if (!closing.end.cause.isEmpty()) {
        line += QStringLiteral(": ") + closing.end.cause;
    }
    return line + QStringLiteral(", at %1").arg(localTimeText(closing.utcTime, closing.utcOffset));
}

} // namespace

QString recordLine(const AuditRecord& record) {
    return QStringLiteral("%1  %2  %3  %4  %5  %6\n")
        .arg(record.sequence)
        .arg(localTimeText(record.utcTime, record.utcOffset), printableText(record.by.account),
             printableText(loggerText(record.entry)), printableText(record.entry.action),
             record.endingText());
}

QString recordPage(const AuditRecord& record) {
    const AuditEntry& entry = record.entry;
    const StationIdentity& by = record.by;
    QList<QStringList> head{
        {QStringLiteral("Record"), QString::number(record.sequence)},
        {QStringLiteral("Time"), localTimeText(record.utcTime, record.utcOffset) +
                                     QStringLiteral(" (%1)").arg(record.utcTime)},
        {QStringLiteral("Operator"),
         by.displayName.isEmpty() ? by.account
                                  : QStringLiteral("%1 (%2)").arg(by.account, by.displayName)},
        {QStringLiteral("Computer"), by.computer},
        {QStringLiteral("Station"), QStringLiteral("%1, record %2 of its chain, key %3")
                                        .arg(record.station)
                                        .arg(record.chainIndex)
                                        .arg(record.keyFingerprint)},
        {QStringLiteral("Tool"),
         QStringLiteral("version %1 (%2)").arg(by.toolVersion, entry.frontEnd)},
        {QStringLiteral("Action"), entry.action},
        {QStringLiteral("Logger"),
         entry.link.isEmpty() ? loggerText(entry)
                              : QStringLiteral("%1 over %2").arg(loggerText(entry), entry.link)},
    };
    if (!entry.reason.isEmpty()) {
        head.append({QStringLiteral("Reason"), entry.reason});
    }
    if (!entry.runLog.isEmpty()) {
        head.append({QStringLiteral("Run log"), entry.runLog});
    }
    head.append({QStringLiteral("Ending"), endingLine(record)});
    for (QStringList& row : head) {
        row[0] += u':';
        row[1] = printableText(row[1]);
    }
    return alignedRows(head, QString()) +
           QStringLiteral("\nSettings (* changed, ! read back "
                          "other than sent):\n") +
           settingsTable(record) + QStringLiteral("\nCommands, in the order sent:\n") +
           commandLines(record);
}
