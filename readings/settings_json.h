#pragma once

#include "readings/logger_reading.h"
#include "settings/setting_table.h"

#include <QJsonObject>
#include <QStringList>

// The settings as the keys of read's JSON object (docs/json.md): numbers as numbers, times in
// ISO 8601 with the logger's zone offset, the temperatures in "temperatureUnit".
QJsonObject settingsJson(const LoggerReading& reading, bool withPassword);

// The keys of the settings in read's JSON object, in the settings' order.
QStringList settingJsonKeys();

// Whether a read over the reading's link brings `row`'s setting, and whether it is shown: a
// secret one only when asked for.
bool showsSetting(const LoggerReading& reading, const SettingRow& row, bool withSecrets);
