/*
 * Builds the rich text of one record from the record alone. recordDetails joins three parts, each
 * a piece of HTML made by its own function: a table of facts, the settings changed and the
 * commands sent. Text taken from the record is escaped on its way in, by row() for the table and
 * item by item in the two lists, while the tags and the translated headings go in as they are.
 * Where the record has no closing, the parts say that something is not known or not recorded.
 */
#include "app/audit/record_details.h"

#include "app/audit/record_words.h"
#include "audit_view/record_fields.h"
#include "audit_view/setting_changes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>

namespace {

// The translation context of the record's details.
struct AuditRecordDetails {
    Q_DECLARE_TR_FUNCTIONS(AuditRecordDetails)
};

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Only the value is escaped, so a label must already be fit for HTML; the labels passed here are
// translated texts. One arg call fills both places in a single pass, so a "%2" inside a label or
// value is not taken for a place to fill.
QString row(const QString& label, const QString& value) {
    return QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
        .arg(label, escaped(value));
}

// The account stands alone when there is no display name: "lab1", against "lab1 (Lab bench)" when
// there is one.
QString operatorText(const StationIdentity& by) {
    return by.displayName.isEmpty() ? by.account
                                    : QStringLiteral("%1 (%2)").arg(by.account, by.displayName);
}

// An entry without a link leaves out "over ..." rather than ending in an empty name.
QString loggerLine(const AuditEntry& entry) {
    return entry.link.isEmpty() ? AuditRecordWords::logger(entry)
                                : AuditRecordDetails::tr("%1 over %2")
                                      .arg(AuditRecordWords::logger(entry), entry.link);
}

QString endingLine(const AuditRecord& record) {
    // Tested before anything else because the lines below read through the closing, which a record
    // that was never ended does not have.
    if (!record.closing) {
        return AuditRecordDetails::tr("ended unknown (the record was never ended)");
    }
    const AuditClosing& closing = *record.closing;
    const QString at = localTimeText(closing.utcTime, closing.utcOffset);
    // The cause gets its colon only when there is one: "no reply: CAUSE, at TIME", but "done, at
    // TIME".
    return closing.end.cause.isEmpty()
               ? AuditRecordDetails::tr("%1, at %2").arg(AuditRecordWords::ending(record), at)
               : AuditRecordDetails::tr("%1: %2, at %3")
                     .arg(AuditRecordWords::ending(record), closing.end.cause, at);
}

// The front end in the window's language; a name this version does not know as it is stored.
QString frontEndText(const QString& stored) {
    if (stored == QLatin1String("command line")) {
        return AuditRecordDetails::tr("command line");
    }
    if (stored == QLatin1String("window")) {
        return AuditRecordDetails::tr("window");
    }
    return stored;
}

QString headTable(const AuditRecord& record) {
    const AuditEntry& entry = record.entry;
    // The time is given twice, as local time at the offset stored with the record and then, in
    // brackets, as the stored UTC time. The Node row appears only when both the device ID and the
    // node are known: without a device ID the Logger row already names the node, so the row would
    // repeat it. An empty reason is shown as "(none given)" and not left blank.
    QString rows =
        row(AuditRecordDetails::tr("Record"), QString::number(record.sequence)) +
        row(AuditRecordDetails::tr("Time"), localTimeText(record.utcTime, record.utcOffset) +
                                                QStringLiteral(" (%1)").arg(record.utcTime)) +
        row(AuditRecordDetails::tr("Operator"), operatorText(record.by)) +
        row(AuditRecordDetails::tr("Computer"), record.by.computer) +
        row(AuditRecordDetails::tr("Station"), AuditRecordDetails::tr("%1, record %2 of its chain")
                                                   .arg(record.station)
                                                   .arg(record.chainIndex)) +
        row(AuditRecordDetails::tr("Front end"),
            AuditRecordDetails::tr("%1, version %2")
                .arg(frontEndText(entry.frontEnd), record.by.toolVersion)) +
        row(AuditRecordDetails::tr("Action"), AuditRecordWords::action(entry.action)) +
        row(AuditRecordDetails::tr("Logger"), loggerLine(entry)) +
        (entry.deviceId.isEmpty() || entry.node.isEmpty()
             ? QString()
             : row(AuditRecordDetails::tr("Node"), entry.node)) +
        row(AuditRecordDetails::tr("Reason"),
            entry.reason.isEmpty() ? AuditRecordDetails::tr("(none given)") : entry.reason);
    if (!entry.runLog.isEmpty()) {
        rows += row(AuditRecordDetails::tr("Run log"), entry.runLog);
    }
    // The template is a JSON object. A key it lacks gives an empty string, so its place in the
    // line stays blank and the row is still shown.
    if (!entry.templateUsed.isEmpty()) {
        rows += row(AuditRecordDetails::tr("Template"),
                    AuditRecordDetails::tr("%1 (%2, SHA-256 %3)")
                        .arg(entry.templateUsed.value(u"name").toString(),
                             entry.templateUsed.value(u"path").toString(),
                             entry.templateUsed.value(u"sha256").toString()));
    }
    rows += row(AuditRecordDetails::tr("Ending"), endingLine(record));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">%1</table>").arg(rows);
}

// One changed setting, or one that read back other than sent: "key: old → new", the read-back
// marked after it.
QString changeItem(const SettingChange& setting) {
    QString item = QStringLiteral("<b>%1</b>: ").arg(escaped(setting.key));
    // Must stay ahead of the lines that format values: a masked setting leaves here with its key
    // alone, so neither its earlier, its sent nor its read-back value gets into the text.
    if (setting.masked) {
        return item + escaped(AuditRecordDetails::tr("changed (the value is never recorded)"));
    }
    item += escaped(
        QStringLiteral("%1 → %2").arg(settingText(setting.before), settingText(setting.sent)));
    // The span is added around text already escaped, so its tags work as markup while the value
    // read back is shown literally.
    if (setting.readBackDiffers) {
        item += QStringLiteral(" <span style=\"color:#b00000\"><b>%1</b></span>")
                    .arg(escaped(AuditRecordDetails::tr("⚠ read back as %1")
                                     .arg(settingText(setting.readBack))));
    }
    return item;
}

QString changesList(const AuditRecord& record) {
    // Settled before any list is made: an "old → new" line would present as done a change that the
    // logger may not have taken. The text depends on whether a closing lists commands; if so it
    // points to them, otherwise not even the sending is known.
    if (record.endedUnknown()) {
        const bool sentAny = record.closing && !record.closing->end.commands.isEmpty();
        return QStringLiteral("<p><b>%1</b></p><p>%2</p>")
            .arg(AuditRecordDetails::tr("Settings changed"),
                 sentAny ? AuditRecordDetails::tr("Ended unknown: the commands below went out, "
                                                  "but whether the logger took them is not known.")
                         : AuditRecordDetails::tr(
                               "Ended unknown: which of the settings to be sent went out, and "
                               "whether the logger took them, is not known."));
    }
    QStringList items;
    for (const SettingChange& setting : settingChanges(record)) {
        // A setting that is not marked as changed is still listed when it read back other than
        // sent, so that the difference is not lost. Settings with neither mark are left out, and
        // if none remains the text says that no setting was changed.
        if (setting.changed || setting.readBackDiffers) {
            items.append(QStringLiteral("<li>%1</li>").arg(changeItem(setting)));
        }
    }
    const QString title =
        QStringLiteral("<p><b>%1</b></p>")
            .arg(AuditRecordDetails::tr("Settings changed (as read before → as sent)"));
    if (items.isEmpty()) {
        return title +
               QStringLiteral("<p>%1</p>").arg(AuditRecordDetails::tr("No setting was changed."));
    }
    return title + QStringLiteral("<ul>%1</ul>").arg(items.join(QString()));
}

QString commandsList(const AuditRecord& record) {
    const QString title = QStringLiteral("<p><b>%1</b></p>")
                              .arg(AuditRecordDetails::tr("Commands, in the order sent"));
    // The closing is tested first, since the commands are part of it. Both cases read "(none
    // recorded)", which claims nothing about what was sent.
    if (!record.closing || record.closing->end.commands.isEmpty()) {
        return title + QStringLiteral("<p>%1</p>").arg(AuditRecordDetails::tr("(none recorded)"));
    }
    QStringList items;
    for (const QString& command : record.closing->end.commands) {
        items.append(QStringLiteral("<li><tt>%1</tt></li>").arg(escaped(command)));
    }
    // The ordered list numbers the commands from 1, in the order in which the closing holds them.
    return title + QStringLiteral("<ol>%1</ol>").arg(items.join(QString()));
}

} // namespace

// The commands must come after the changes, because the text for an unknown ending speaks of "the
// commands below".
QString recordDetails(const AuditRecord& record) {
    return headTable(record) + changesList(record) + commandsList(record);
}
