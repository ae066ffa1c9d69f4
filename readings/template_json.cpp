#include "readings/template_json.h"

#include "settings/setting_table.h"
#include "settings/template_only_rows.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

// A row's name in the record: the form's field name, which tells a violation time's hour,
// minute and second apart where they share one template key; else its template key.
QString rowName(const TemplatePlace& place, const SettingControl& control) {
    return (control.fieldName.isEmpty() ? place.key : control.fieldName).toString();
}

void addRow(QJsonObject& pdf, QJsonObject& rules, const TemplatePlace& place,
            const SettingControl& control, const FieldValue& value) {
    if (place.section == template_section::pdf) {
        pdf.insert(rowName(place, control), value.toText());
    } else if (place.section == template_section::para) {
        rules.insert(rowName(place, control), value.toText());
    }
}

} // namespace

QJsonObject templateRecord(const QString& path, const QByteArray& bytes,
                           const SETTINGDATA& values) {
    QJsonObject pdf;
    QJsonObject rules;
    for (const SettingRow& row : kSettingTable) {
        // The password is a setting the logger takes: the record keeps it masked elsewhere.
        if (row.field != &SETTINGDATA::pdfPassword) {
            addRow(pdf, rules, row.templatePlace, row.control, values.*row.field);
        }
    }
    for (const TemplateOnlyRow& row : kTemplateOnlyTable) {
        addRow(pdf, rules, row.templatePlace, row.control, values.*row.field);
    }
    const QFileInfo file(path);
    return QJsonObject{
        {QStringLiteral("name"), file.fileName()},
        {QStringLiteral("path"), file.absoluteFilePath()},
        {QStringLiteral("sha256"),
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
        {QStringLiteral("pdf"), pdf},
        {QStringLiteral("alarmRules"), rules},
    };
}
