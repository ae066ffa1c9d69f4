/*
 * Builds the full record's object by starting from the summary's object and inserting further
 * keys, so the summary fields are written in one place for both forms. Optional text that is empty
 * becomes JSON null, and so does what only a closing can tell while the record has none. The
 * commands are the exception: without a closing they are an empty array.
 */
#include "cli/audit/record_json.h"

#include "audit_view/record_fields.h"
#include "cli/json_output.h"

#include <QJsonArray>

namespace {

// A default QJsonValue is null, so a reader tests for null alone and never has to tell it from "".
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

QJsonObject recordSummaryJson(const AuditRecord& record) {
    const AuditEntry& entry = record.entry;
    return versioned({
        {"sequence", record.sequence},
        {"time", localTimeText(record.utcTime, record.utcOffset)},
        {"operator", record.by.account},
        {"operatorName", textOrNull(record.by.displayName)},
        {"computer", record.by.computer},
        {"deviceId", textOrNull(entry.deviceId)},
        {"node", textOrNull(entry.node)},
        {"action", entry.action},
        {"ending", endingWord(record)},
        {"readBack", textOrNull(readBackWord(record))},
        {"cause", record.closing ? textOrNull(record.closing->end.cause) : QJsonValue()},
    });
}

QJsonObject recordJson(const AuditRecord& record) {
    const AuditEntry& entry = record.entry;
    QJsonObject object = recordSummaryJson(record);
    // Empty while the record was never ended. Reading through an empty optional is undefined, so
    // each use below tests it first.
    const std::optional<AuditClosing>& closing = record.closing;
    const QJsonObject details{
        {"station", record.station},
        {"keyFingerprint", record.keyFingerprint},
        {"chainIndex", record.chainIndex},
        {"toolVersion", record.by.toolVersion},
        {"frontEnd", entry.frontEnd},
        {"link", textOrNull(entry.link)},
        {"reason", textOrNull(entry.reason)},
        {"runLog", textOrNull(entry.runLog)},
        {"template", entry.templateUsed.isEmpty() ? QJsonValue() : QJsonValue(entry.templateUsed)},
        {"clockSent", closing ? textOrNull(closing->end.clockSent) : QJsonValue()},
        {"settingsBefore", entry.settingsBefore},
        {"settingsSent", entry.settingsSent},
        {"settingsReadBack", closing ? QJsonValue(closing->end.settingsReadBack) : QJsonValue()},
        {"commands", closing ? QJsonArray::fromStringList(closing->end.commands) : QJsonArray()},
        {"endTime",
         closing ? QJsonValue(localTimeText(closing->utcTime, closing->utcOffset)) : QJsonValue()},
    };
    // insert replaces the value of a key that is already there. The keys listed here and in
    // recordSummaryJson have none in common, and a new key must keep it so.
    for (auto it = details.begin(); it != details.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    return object;
}
