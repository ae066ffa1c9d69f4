#pragma once

#include "config/settings_record.h"
#include "protocol/link_kind.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

// What a read found on one logger, as the tool shows it.
struct LoggerReading {
    QString deviceId;
    QString deviceTime; // the logger's clock as read, "05-03-2024 14:07:08"
    QString deviceMode; // the model prefix
    LinkKind link = LinkKind::Hid;
    QString path;
    SETTINGDATA record;
};

// One setting of a reading: its key (for JSON and messages), its label and its value in text.
struct SettingLine {
    QString key;
    QString label;
    QString text;
};

// The settings that a read over the reading's link really brings, in the form's order; the
// PDF password only when `withPassword`.
std::vector<SettingLine> settingLines(const LoggerReading& reading, bool withPassword);

// The same lines as an aligned table ("Label   value" per line, the values' control
// characters written out).
QString settingsTable(const std::vector<SettingLine>& lines);
// The settings as the keys of read's JSON object (docs/json.md): numbers as numbers, times in
// ISO 8601 with the logger's zone offset, the temperatures in "temperatureUnit".
QJsonObject settingsJson(const LoggerReading& reading, bool withPassword);

// The first written setting the logger did not read back as written, or no value.
std::optional<QString> firstDifference(LinkKind link, const QString& deviceMode,
                                       const SETTINGDATA& written, const SETTINGDATA& readBack);
