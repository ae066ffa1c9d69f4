#pragma once

#include "settings/field_value.h"

#include <QJsonValue>
#include <QString>
#include <optional>

// The time zone of a zone index as minutes east of UTC ("+8:00": 480, "-4:30": -270); no value
// for an index outside the zone table.
std::optional<int> zoneOffsetMinutes(const FieldValue& zone);

// {"offsetMinutes": 480, "text": "UTC+8:00"}, or null for an index outside the zone table.
QJsonValue zoneJson(const FieldValue& zone);

// A logger's local time in ISO 8601 with the zone's offset ("2026-12-16T15:08:22+08:00"), from
// its text in `format` (a Qt date-time format). Without a known offset the ISO time has none;
// a text that is no date in that format gives null.
QJsonValue isoLoggerTime(const QString& text, const QString& format, std::optional<int> offset);
