#pragma once

#include "settings/setting_table.h"
#include "settings/settings_record.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QWidget;

// The entries that the window makes from the settings' rows (SettingControl::Kind::EntryFromRow),
// found below `root` by the object names their rows give.

// The entry of `row`, or null when `root` holds none.
QLineEdit* settingEntry(const QWidget& root, const SettingRow& row);

// The texts of the entries of `rows`, for the input check; a row without an entry is left out.
std::vector<std::pair<const SettingRow*, QString>>
settingEntryTexts(const QWidget& root, const std::vector<const SettingRow*>& rows);

// Shows the record's value of each of `rows` in its entry, in order, and stops at the first
// value an entry cannot show (a temperature that is no number): its failure text, the entries
// after it left as they were. Nothing when every value was shown.
std::optional<QString> showSettingEntries(const QWidget& root,
                                          const std::vector<const SettingRow*>& rows,
                                          const SETTINGDATA& record);
