#pragma once

#include "readings/logger_reading.h"
#include "settings/setting_table.h"

#include <QJsonObject>

// The settings as the keys of read's JSON object (docs/json.md): numbers as numbers, times in
// ISO 8601 with the logger's zone offset, the temperatures in "temperatureUnit".
QJsonObject settingsJson(const LoggerReading& reading, bool withPassword);

// Whether a read over the reading's link brings `row`'s setting, and whether it is shown: a
// secret one only when asked for.
bool showsSetting(const LoggerReading& reading, const SettingRow& row, bool withSecrets);
