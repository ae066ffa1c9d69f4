#pragma once

#include "link/link_kind.h"
#include "readings/settings_json.h"
#include "settings/settings_record.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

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

// How far the logger's clock read back may stand from the computer's clock moved to the zone
// written: the clock string is cut to whole seconds when it is sent and again when it is read,
// and the read-back's clock reply comes a moment after the logger read its clock.
inline constexpr std::chrono::seconds kClockReadBackTolerance{5};

// The first written setting the logger did not read back as written, or no value: every
// setting written that a read over the same link brings back (the start mode, and the start
// time of a timed start, among them), the zone, and the logger's clock, which must be within
// kClockReadBackTolerance of the computer's clock in the zone written at some moment between
// asking for it and its reply. The values are told as `settingLines` shows them: degrees in the logger's unit, the
// zone as "UTC+8:00".
std::optional<QString> firstDifference(LinkKind link, const QString& deviceMode,
                                       const SETTINGDATA& written, const LoggerReading& readBack);
