#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The PDF password never reaches the audit trail, neither its value nor a hash of it. The front
// ends pass what they record through these before they hand it over.

// What stands in the trail where a password was.
QString auditPasswordMarker();

// The commands as recorded: in each that starts with `passwordCommand` (the command's text up to
// and with its separator, "AT+SETPDFPWD:") everything after that is the marker.
QStringList maskedCommands(const QStringList& sent, const QString& passwordCommand);

// The settings as recorded, read before or read back: the value under `passwordKey`, where there
// is one, is the marker.
QJsonObject maskedSettings(QJsonObject settings, const QString& passwordKey);

// The settings sent, as recorded: the value under `passwordKey` becomes "changed" when it differs
// from the one read before (or none was read), "unchanged" when it is the same.
QJsonObject maskedSentSettings(const QJsonObject& before, QJsonObject sent,
                               const QString& passwordKey);
