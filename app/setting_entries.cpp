/*
 * Links setting rows to the line edits made for them, reading the typed texts out and writing
 * record values in. Both directions find an entry by its row's object name and pass over rows that
 * have none.
 */
#include "app/setting_entries.h"

#include "settings/form_input.h"

#include <QCoreApplication>
#include <QLineEdit>

QLineEdit* settingEntry(const QWidget& root, const SettingRow& row) {
    return root.findChild<QLineEdit*>(row.control.objectName.toString());
}

std::vector<std::pair<const SettingRow*, QString>>
settingEntryTexts(const QWidget& root, const std::vector<const SettingRow*>& rows) {
    std::vector<std::pair<const SettingRow*, QString>> texts;
    for (const SettingRow* row : rows) {
        if (const QLineEdit* entry = settingEntry(root, *row)) {
            // The row travels with its text, because skipped rows make positions in the two lists
            // differ.
            texts.emplace_back(row, entry->text());
        }
    }
    return texts;
}

std::optional<QString> showSettingEntries(const QWidget& root,
                                          const std::vector<const SettingRow*>& rows,
                                          const SETTINGDATA& record) {
    for (const SettingRow* row : rows) {
        QLineEdit* entry = settingEntry(root, *row);
        if (entry == nullptr) {
            continue;
        }
        // The row holds a pointer to a member of the record, so one loop serves every field.
        const FieldValue& value = record.*row->field;
        // Tested before setText, so the failing entry also keeps its old text.
        if (row->output.shown == ShownAs::Degrees && !value.toReal()) {
            return QCoreApplication::translate("MainDlg", "%1 cannot show the value '%2'")
                .arg(entry->objectName(), value.toText());
        }
        entry->setText(entryText(*row, record));
    }
    return std::nullopt;
}
