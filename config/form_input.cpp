/*
 * Restates a settings record in the form's terms, field by field and without ever failing: a value
 * that does not fit is carried over as its text or as -1, for the check to judge. List positions
 * and button states go through position, temperatures through degreesText, and other entries are
 * taken as plain text. Nothing is kept between calls.
 */
#include "config/form_input.h"

namespace {

int position(const FieldValue& field) {
    // The range is tested before the cast, so narrowing to int cannot overflow. Text, or a number
    // such as 5000000, ends as -1, just like a list without a selection.
    const std::optional<long long> value = field.toWholeNumber();
    return value && *value >= -1 && *value <= 1'000'000 ? static_cast<int>(*value) : -1;
}

FormInput::RulePicks picks(const FieldValue& type, const FieldValue& hour, const FieldValue& minute,
                           const FieldValue& second) {
    return {position(type), position(hour), position(minute), position(second)};
}

} // namespace

QString degreesText(const FieldValue& tenths) {
    const std::optional<long long> value = tenths.toWholeNumber();
    // 255 gives "25.5" and -5 gives "-0.5".
    return value ? QString::number(static_cast<double>(*value) / 10.0, 'f', 1) : tenths.toText();
}

FormInput formInputFromRecord(const SETTINGDATA& record) {
    FormInput form;
    form.tempStyle = position(record.tempStyle);
    form.recordInterval = record.recordInterval.toText();
    form.startDelay = record.startDelay.toText();
    form.startMode = position(record.startMode);
    // A start time counts only in start mode 1; in any other mode a stored time is dropped and
    // does not reach the check.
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
    form.h2enable = position(record.h2enable);
    form.h1enable = position(record.h1enable);
    form.l1enable = position(record.l1enable);
    form.l2enable = position(record.l2enable);
    form.h2temp = degreesText(record.h2temp);
    form.h1temp = degreesText(record.h1temp);
    form.l1temp = degreesText(record.l1temp);
    form.h1humi = record.h1humi.toText();
    form.l1humi = record.l1humi.toText();
    form.l2temp = degreesText(record.l2temp);
    form.h2 = picks(record.h2type, record.h2hour, record.h2minute, record.h2second);
    form.h1 = picks(record.h1type, record.h1hour, record.h1minute, record.h1second);
    form.l1 = picks(record.l1type, record.l1hour, record.l1minute, record.l1second);
    form.l2 = picks(record.l2type, record.l2hour, record.l2minute, record.l2second);
    form.pdfTitleColor = record.pdfTitleColor.toText();
    return form;
}
