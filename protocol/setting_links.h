#pragma once

#include "link/link_kind.h"
#include "protocol/at_commands.h"
#include "settings/setting_table.h"
#include "settings/settings_record.h"

#include <QString>

// Which loggers and links each setting of the settings table (config/setting_table.h) goes
// to, and the setting a command carries.

// The setting `command` writes, or null for a write command that sets none ("GETMODE:",
// "DEVRESET:") or any other command.
const SettingRow* settingWrittenBy(Command command);

// Whether a read over `link` brings `row`'s setting from a logger of model `deviceMode` whose
// start mode (as read so far) is `record`'s.
bool isReadOver(const SettingRow& row, LinkKind link, const QString& deviceMode,
                const SETTINGDATA& record);
// Whether a write over `link` of `record` to a logger of model `deviceMode` sends `row`'s
// setting.
bool isWrittenOver(const SettingRow& row, LinkKind link, const QString& deviceMode,
                   const SETTINGDATA& record);
