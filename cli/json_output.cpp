/*
 * Builds the tool's JSON objects and turns them into text. Results start from jsonHead or
 * versioned, while a failed command goes through failureJson, which nests the object errorJson
 * returns under the head. The kind word is passed in, so callers pick it beforehand, by exit code
 * or by how the command ended. jsonText and jsonLine both finish in printableJson and differ in
 * layout. No state is kept between calls.
 */
#include "cli/json_output.h"

#include "cli/exit_codes.h"
#include "seams/printable_json.h"

#include <QJsonArray>
#include <QJsonDocument>

QJsonObject jsonHead(const QString& command, bool ok) {
    return {{"jsonVersion", kJsonVersion}, {"ok", ok}, {"command", command}};
}

QJsonObject versioned(QJsonObject fields) {
    // insert replaces an existing key, so a "jsonVersion" already in `fields` does not survive.
    fields.insert("jsonVersion", kJsonVersion);
    return fields;
}

QString failureKindForExit(int exitCode) {
    switch (exitCode) {
    case ExitUsage:
        return QStringLiteral("usage");
    case ExitBadInput:
        return QStringLiteral("bad-input");
    case ExitNotFound:
        return QStringLiteral("no-logger");
    case ExitCannotOpen:
        return QStringLiteral("cannot-open");
    case ExitAmbiguous:
        return QStringLiteral("ambiguous");
    case ExitRunLog:
        return QStringLiteral("run-log");
    case ExitAudit:
        return QStringLiteral("audit");
    case ExitAuditVerify:
        return QStringLiteral("audit-verify");
    case ExitRecordNotEnded:
        return QStringLiteral("record-not-ended");
    case ExitInterrupted:
        return QStringLiteral("interrupted");
    default:
        // Every code without a case above lands here, so a new exit code reads as "logger" until
        // it gets its own.
        return QStringLiteral("logger");
    }
}

QString failureKindFor(const CommandOutcome& outcome) {
    switch (outcome.ending) {
    case Ending::Refused:
        return QStringLiteral("refused");
    case Ending::NoReply:
        return QStringLiteral("no-reply");
    case Ending::UnusableReply:
        return QStringLiteral("unusable-reply");
    case Ending::LinkLost:
        return QStringLiteral("link-lost");
    case Ending::Declined:
        return QStringLiteral("declined");
    case Ending::InvalidInput:
        return QStringLiteral("bad-input");
    case Ending::NoLogger:
        return QStringLiteral("no-logger");
    case Ending::CannotOpen:
        return QStringLiteral("cannot-open");
    case Ending::Interrupted:
        return QStringLiteral("interrupted");
    case Ending::NotRecorded:
        return QStringLiteral("audit");
    case Ending::Done:
        break;
    }
    // A command that ended in Done has no failure kind; the result is a null string.
    return {};
}

QJsonObject errorJson(const QString& kind, int exitCode, const QString& message) {
    return {{"kind", kind}, {"exitCode", exitCode}, {"message", message}};
}

QJsonObject recordNotEndedJson(const QString& auditFailure, const QString& message) {
    QJsonObject error =
        errorJson(failureKindForExit(ExitRecordNotEnded), ExitRecordNotEnded, message);
    error.insert("auditFailure", auditFailure);
    return error;
}

QJsonObject failureJson(const QString& command, int exitCode, const QString& kind,
                        const QString& device, const QString& message) {
    QJsonObject object = jsonHead(command, false);
    if (command.isEmpty()) {
        // Replaces the empty string that jsonHead stored with null.
        object.insert("command", QJsonValue());
    }
    // The key stays present without a device, holding null.
    object.insert("device", device.isEmpty() ? QJsonValue() : QJsonValue(device));
    object.insert("error", errorJson(kind, exitCode, message));
    return object;
}

QString jsonText(const QJsonValue& value) {
    // A document holds an array or an object; a plain string or number would come out as an empty
    // object.
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return printableJson(document, QJsonDocument::Indented);
}

QString jsonLine(const QJsonObject& object) {
    return printableJson(QJsonDocument(object), QJsonDocument::Compact) + QLatin1Char('\n');
}
