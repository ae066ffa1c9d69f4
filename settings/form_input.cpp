/*
 * Builds the form input that the check reads, either straight from a record or from values already
 * taken from controls. The record path first fills a second record with what each control would
 * show, using the form rows, then adds the texts of the entries made from rows and hands both to
 * the control path. Both paths thus share one copying step, where lists and flags become integers
 * and entries become texts.
 */
#include "settings/form_input.h"

#include "settings/alarm_rules.h"
#include "settings/form_rows.h"

namespace {

// Missing, unreadable or out-of-range values become -1, the position of a list without a
// selection; the bounds also keep the cast to int from changing the value.
int position(const FieldValue& field) {
    const std::optional<long long> value = field.toWholeNumber();
    return value && *value >= -1 && *value <= 1'000'000 ? static_cast<int>(*value) : -1;
}

// What the row's control shows for the record's value, as the form reload gives it.
void showInto(SETTINGDATA& shown, const FieldRow& row, const SETTINGDATA& record) {
    using Shows = SettingControl::Shows;
    const FieldValue& value = record.*row.field;
    switch (row.control->shows) {
    case Shows::Tenths:
        shown.*row.field = degreesText(value);
        break;
    case Shows::Position:
    case Shows::OptionalPosition:
    case Shows::Flag:
    case Shows::RuleFlag:
    case Shows::RadioPair:
        shown.*row.field = position(value);
        break;
    case Shows::StartMode:
        shown.startMode = position(value);
        // The time is shown only for mode 1, and the mode is read from the record; other modes
        // leave the text empty.
        shown.startTime = value.toWholeNumber() == 1 ? record.startTime.toText() : QString();
        break;
    case Shows::Text:
    case Shows::WholeNumber:
    case Shows::Nothing:
        shown.*row.field = value.toText();
        break;
    }
}

// A position a control held, kept as a number.
int heldPosition(const FieldValue& field) {
    return static_cast<int>(field.toWholeNumber().value_or(-1));
}

FormInput::Rule heldRule(const SETTINGDATA& shown, const AlarmRule& rule) {
    // Filled by position, so the order here must follow the declaration order of FormInput::Rule.
    return {heldPosition(shown.*rule.enable),
            (shown.*rule.temp).toText(),
            rule.hasHumidity() ? (shown.*rule.humi).toText() : QString(),
            heldPosition(shown.*rule.type),
            heldPosition(shown.*rule.hour),
            heldPosition(shown.*rule.minute),
            heldPosition(shown.*rule.second)};
}

} // namespace

QString degreesText(const FieldValue& tenths) {
    const std::optional<long long> value = tenths.toWholeNumber();
    // 255 gives "25.5" and -5 gives "-0.5"; a text such as "abc" passes unchanged, so the
    // temperature check can reject it.
    return value ? QString::number(static_cast<double>(*value) / 10.0, 'f', 1) : tenths.toText();
}

QString entryText(const SettingRow& row, const SETTINGDATA& record) {
    const FieldValue& value = record.*row.field;
    return row.output.shown == ShownAs::Degrees ? degreesText(value) : value.toText();
}

FormInput formInputFromRecord(const SETTINGDATA& record) {
    SETTINGDATA shown;
    for (const FieldRow& row : formRows()) {
        showInto(shown, row, record);
    }
    std::vector<std::pair<const SettingRow*, QString>> entries;
    for (const SettingRow* row : rowsWithEntries()) {
        entries.emplace_back(row, entryText(*row, record));
    }
    return formInputFromControls(shown, std::move(entries));
}

FormInput formInputFromControls(const SETTINGDATA& shown,
                                std::vector<std::pair<const SettingRow*, QString>> settingEntries) {
    FormInput form;
    form.tempStyle = heldPosition(shown.tempStyle);
    form.recordInterval = shown.recordInterval.toText();
    form.startDelay = shown.startDelay.toText();
    form.startMode = heldPosition(shown.startMode);
    form.startTime = shown.startTime.toText();
    form.timezone = heldPosition(shown.timezone);
    form.keyStopEnable = heldPosition(shown.setKeyStopEnable);
    form.pdfCompanyName = shown.pdfCompanyName.toText();
    form.pdfUrl = shown.pdfurl.toText();
    form.pdfTitle = shown.pdfTitle.toText();
    form.pdfShipmentId = shown.pdfshipmentID.toText();
    form.pdfLanguage = heldPosition(shown.pdfLanguage);
    form.pdfTimeformat = heldPosition(shown.pdfTimeformat);
    form.pdfPassword = shown.pdfPassword.toText();
    for (std::size_t i = 0; i < alarmRules.size(); ++i) {
        // Index i means the same rule in both arrays, which the input check relies on when it
        // copies the rules back; form.rules has four places.
        form.rules[i] = heldRule(shown, alarmRules[i]);
    }
    form.pdfTitleColor = shown.pdfTitleColor.toText();
    form.settingEntries = std::move(settingEntries);
    return form;
}
