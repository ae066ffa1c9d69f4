#include "settings/form_input.h"

#include "settings/alarm_rules.h"

namespace {

int position(const FieldValue& field) {
    const std::optional<long long> value = field.toWholeNumber();
    return value && *value >= -1 && *value <= 1'000'000 ? static_cast<int>(*value) : -1;
}

FormInput::Rule ruleInput(const SETTINGDATA& record, const AlarmRule& rule) {
    return {position(record.*rule.enable),
            degreesText(record.*rule.temp),
            rule.hasHumidity() ? (record.*rule.humi).toText() : QString(),
            position(record.*rule.type),
            position(record.*rule.hour),
            position(record.*rule.minute),
            position(record.*rule.second)};
}

} // namespace

QString degreesText(const FieldValue& tenths) {
    const std::optional<long long> value = tenths.toWholeNumber();
    return value ? QString::number(static_cast<double>(*value) / 10.0, 'f', 1) : tenths.toText();
}

QString entryText(const SettingRow& row, const SETTINGDATA& record) {
    const FieldValue& value = record.*row.field;
    return row.output.shown == ShownAs::Degrees ? degreesText(value) : value.toText();
}

FormInput formInputFromRecord(const SETTINGDATA& record) {
    FormInput form;
    form.tempStyle = position(record.tempStyle);
    form.recordInterval = record.recordInterval.toText();
    form.startDelay = record.startDelay.toText();
    form.startMode = position(record.startMode);
    form.startTime = record.startMode.toWholeNumber() == 1 ? record.startTime.toText() : QString();
    form.timezone = position(record.timezone);
    form.keyStopEnable = position(record.setKeyStopEnable);
    form.pdfCompanyName = record.pdfCompanyName.toText();
    form.pdfUrl = record.pdfurl.toText();
    form.pdfTitle = record.pdfTitle.toText();
    form.pdfShipmentId = record.pdfshipmentID.toText();
    form.pdfLanguage = position(record.pdfLanguage);
    form.pdfTimeformat = position(record.pdfTimeformat);
    form.pdfPassword = record.pdfPassword.toText();
    for (std::size_t i = 0; i < alarmRules.size(); ++i) {
        form.rules[i] = ruleInput(record, alarmRules[i]);
    }
    form.pdfTitleColor = record.pdfTitleColor.toText();
    for (const SettingRow* row : rowsWithEntries()) {
        form.settingEntries.emplace_back(row, entryText(*row, record));
    }
    return form;
}
