/*
 * Lays out audit records as plain text, either as one line or as a full page. The page is made of
 * blocks of rows (the heading, the settings, the commands), and alignedRows pads each block into
 * columns of its own. Cell text taken from the record goes through printableText before
 * alignedRows measures it, so the widths are those of the text printed. A record whose ending is
 * unknown gets another settings table, under another heading, than one that ended.
 */
#include "cli/audit/record_text.h"

#include "audit_view/record_fields.h"
#include "audit_view/setting_changes.h"
#include "seams/printable_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

// Rows of columns, each column as wide as its widest cell, two spaces apart.
QString alignedRows(const QList<QStringList>& rows, const QString& indent) {
    // Widths are gathered over all rows before any is written. In recordPage's heading the widest
    // label is "Computer:" with 9 characters, so "Time:" gets 4 spaces after it and, with the two
    // between columns, every value starts after 11 characters.
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            // Rows may differ in length. Since i goes up by one from 0, at most one width is
            // missing at a time, and one append is enough to make widths[i] valid.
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
            // The last cell of a row is not padded, so one long value does not put spaces after
            // the shorter ones below it.
            cells.append(i + 1 < row.size() ? row[i].leftJustified(widths[i]) : row[i]);
        }
        QString line = indent + cells.join(QStringLiteral("  "));
        // An empty last cell would still leave the two separating spaces, and the padding of the
        // cell before it, at the end of the line.
        while (line.endsWith(u' ')) {
            line.chop(1);
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

// "*" when the setting was changed, "!" when it read back other than sent, both, or blank.
QString changeMarks(const SettingChange& setting) {
    // The result is two characters long in every case ("* ", " !", "*!" or two spaces), so each
    // mark keeps its own position down the column.
    QString marks;
    marks += setting.changed ? u'*' : u' ';
    marks += setting.readBackDiffers ? u'!' : u' ';
    return marks;
}

// Three columns under a line of explanation when the ending is unknown, else five, of which the
// first holds the marks. recordPage chooses the heading above by the same test.
QString settingsTable(const AuditRecord& record) {
    if (record.endedUnknown()) {
        // Before and to be sent, with no mark: nothing says what the logger holds now.
        QList<QStringList> rows{
            {QStringLiteral("Setting"), QStringLiteral("Before"), QStringLiteral("To be sent")}};
        for (const SettingChange& setting : settingChanges(record)) {
            rows.append({printableText(setting.key), printableText(settingText(setting.before)),
                         printableText(settingText(setting.sent))});
        }
        return QStringLiteral("  ") + unknownEndingText(record) + QLatin1Char('\n') +
               alignedRows(rows, QStringLiteral("  "));
    }
    QList<QStringList> rows{{QStringLiteral("  "), QStringLiteral("Setting"),
                             QStringLiteral("Before"), QStringLiteral("Sent"),
                             QStringLiteral("Read back")}};
    for (const SettingChange& setting : settingChanges(record)) {
        rows.append({changeMarks(setting), printableText(setting.key),
                     printableText(settingText(setting.before)),
                     printableText(settingText(setting.sent)),
                     printableText(settingText(setting.readBack))});
    }
    return alignedRows(rows, QStringLiteral("  "));
}

QString commandLines(const AuditRecord& record) {
    // The commands are kept in the closing, so a record that was never ended and one that ended
    // without any command print the same line.
    if (!record.closing || record.closing->end.commands.isEmpty()) {
        return QStringLiteral("  (none recorded)\n");
    }
    QList<QStringList> rows;
    int number = 0;
    for (const QString& command : record.closing->end.commands) {
        // Counts from 1. From the tenth command on, the one-digit numbers are padded to two
        // characters, so the commands still start in one column.
        rows.append({QString::number(++number), printableText(command)});
    }
    return alignedRows(rows, QStringLiteral("  "));
}

// The logger by its device ID where read, else its node, and its link.
QString loggerLine(const AuditEntry& entry) {
    return entry.link.isEmpty() ? loggerText(entry)
                                : QStringLiteral("%1 over %2").arg(loggerText(entry), entry.link);
}

// "cold-chain.ini (/srv/templates/cold-chain.ini, SHA-256 3f1c…)".
QString templateLine(const QJsonObject& used) {
    // One arg call with three values replaces the markers in a single pass, so a "%3" inside a
    // name or path is not taken for a marker.
    return QStringLiteral("%1 (%2, SHA-256 %3)")
        .arg(used.value(u"name").toString(), used.value(u"path").toString(),
             used.value(u"sha256").toString());
}

// Gives "ENDING: CAUSE, at TIME", without the colon and cause when the cause is empty. Cause and
// time are in the closing, so a record without one returns its fixed text before the closing is
// read.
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

// The number fills %1 first. The other five texts then fill %2 to %6 in one pass, so a "%4" in an
// account's name stays as it is.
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
        {QStringLiteral("Logger"), loggerLine(entry)},
    };
    // The Logger row already shows the node when there is no device ID, so the node needs a row of
    // its own only when both are known.
    if (!entry.deviceId.isEmpty() && !entry.node.isEmpty()) {
        head.append({QStringLiteral("Node"), entry.node});
    }
    if (!entry.templateUsed.isEmpty()) {
        head.append({QStringLiteral("Template"), templateLine(entry.templateUsed)});
    }
    if (!entry.reason.isEmpty()) {
        head.append({QStringLiteral("Reason"), entry.reason});
    }
    if (!entry.runLog.isEmpty()) {
        head.append({QStringLiteral("Run log"), entry.runLog});
    }
    head.append({QStringLiteral("Ending"), endingLine(record)});
    // Runs once, after the last append: a row added to the heading below this loop would have
    // neither its colon nor its value made printable.
    for (QStringList& row : head) {
        row[0] += u':';
        row[1] = printableText(row[1]);
    }
    // The marks are explained only when settingsTable prints them. Both test endedUnknown(), and a
    // change to one needs the same change to the other.
    return alignedRows(head, QString()) +
           (record.endedUnknown() ? QStringLiteral("\nSettings:\n")
                                  : QStringLiteral("\nSettings (* changed, ! read back "
                                                   "other than sent):\n")) +
           settingsTable(record) + QStringLiteral("\nCommands, in the order sent:\n") +
           commandLines(record);
}
