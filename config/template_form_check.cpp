#include "config/template_form_check.h"

#include "config/choice_lists.h"
#include "config/time_zone_table.h"

namespace {

struct ListField {
    const char* name;
    FieldValue SETTINGDATA::*field;
    qsizetype listSize;
};

struct NumberField {
    const char* name;
    FieldValue SETTINGDATA::*field;
};

Failure cannotShow(const char* name, const FieldValue& value) {
    return Failure{QStringLiteral("The form cannot show the value \"%1\" of %2")
                       .arg(value.toText(), QLatin1String(name))};
}

std::vector<ListField> listFields() {
    using S = SETTINGDATA;
    const qsizetype types = violationType().size();
    const qsizetype hours = HoursSelect().size();
    const qsizetype minutes = M_SSelect().size();
    return {
        {"tempStyle", &S::tempStyle, 2},
        {"startMode", &S::startMode, 2},
        {"timezone", &S::timezone, tzShowValue().size()},
        {"pdfLanguage", &S::pdfLanguage, languageShowValue().size()},
        {"pdfTimeformat", &S::pdfTimeformat, timeFormatShowValue().size()},
        {"h2type", &S::h2type, types},
        {"h2hour", &S::h2hour, hours},
        {"h2minute", &S::h2minute, minutes},
        {"h2second", &S::h2second, minutes},
        {"h1type", &S::h1type, types},
        {"h1hour", &S::h1hour, hours},
        {"h1minute", &S::h1minute, minutes},
        {"h1second", &S::h1second, minutes},
        {"l1type", &S::l1type, types},
        {"l1hour", &S::l1hour, hours},
        {"l1minute", &S::l1minute, minutes},
        {"l1second", &S::l1second, minutes},
        {"l2type", &S::l2type, types},
        {"l2hour", &S::l2hour, hours},
        {"l2minute", &S::l2minute, minutes},
        {"l2second", &S::l2second, minutes},
    };
}

const std::vector<NumberField> temperatureFields = {
    {"h2temp", &SETTINGDATA::h2temp},
    {"h1temp", &SETTINGDATA::h1temp},
    {"l1temp", &SETTINGDATA::l1temp},
    {"l2temp", &SETTINGDATA::l2temp},
};

const std::vector<NumberField> wholeNumberFields = {
    {"h1humi", &SETTINGDATA::h1humi},     {"l1humi", &SETTINGDATA::l1humi},
    {"h2enable", &SETTINGDATA::h2enable}, {"h1enable", &SETTINGDATA::h1enable},
    {"l1enable", &SETTINGDATA::l1enable}, {"l2enable", &SETTINGDATA::l2enable},
};

} // namespace

Status checkFormCanShow(const SETTINGDATA& values) {
    for (const ListField& list : listFields()) {
        const FieldValue& value = values.*list.field;
        const auto position = value.toWholeNumber();
        if (!position || *position < 0 || *position >= list.listSize) {
            return cannotShow(list.name, value);
        }
    }
    for (const NumberField& number : temperatureFields) {
        if (!(values.*number.field).toReal()) {
            return cannotShow(number.name, values.*number.field);
        }
    }
    for (const NumberField& number : wholeNumberFields) {
        if (!(values.*number.field).toWholeNumber()) {
            return cannotShow(number.name, values.*number.field);
        }
    }
    return Status::success();
}
