#pragma once

#include "commands/command_outcome.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The JSON of kelvane-cli, as docs/json.md describes it. Every object the tool prints on its own
// carries "jsonVersion" (kJsonVersion; raised only when a key changes its meaning or goes away),
// and every top-level object "ok" and "command"; an object with "ok": false has "error".
constexpr int kJsonVersion = 1;

// {"jsonVersion": 1, "ok": ok, "command": command}
QJsonObject jsonHead(const QString& command, bool ok);
// {"jsonVersion": 1} and `fields`.
QJsonObject versioned(QJsonObject fields);

// The kind of a failure, one word of docs/json.md: by its exit code ("usage", "bad-input",
// "logger", "no-logger", "cannot-open", "ambiguous", "run-log", "audit", "audit-verify",
// "record-not-ended", "interrupted"), or finer by how
// a logger command ended ("refused", "no-reply", "unusable-reply", "link-lost", "declined").
// The callers that know more name it themselves: "not-verified", "not-confirmed".
QString failureKindForExit(int exitCode);
QString failureKindFor(const CommandOutcome& outcome);

// {"kind": ..., "exitCode": ..., "message": ...}
QJsonObject errorJson(const QString& kind, int exitCode, const QString& message);
// The error of a change whose audit record could not be ended: kind "record-not-ended", its
// exit code, and "auditFailure", the audit failure's kind ("locked", "full",
// "connection-lost", ...).
QJsonObject recordNotEndedJson(const QString& auditFailure, const QString& message);

// The one object a failed command prints when it printed no result of its own: the head with
// "ok": false ("command" null when the command line named none), "device" (the logger's path
// or port, or null) and "error".
QJsonObject failureJson(const QString& command, int exitCode, const QString& kind,
                        const QString& device, const QString& message);

// The text a result prints: indented, ending in a line end, with no control character raw
// (seams/printable_json.h).
QString jsonText(const QJsonValue& value);
// One line for a stream of results (JSON Lines), escaped alike.
QString jsonLine(const QJsonObject& object);
