#include "config/template_form_check.h"

#include "config/choice_lists.h"
#include "config/input_rules.h"
#include "config/time_zone_table.h"

#include <limits>

namespace {

// A value the form shows as a position: a list entry, or one of two radio buttons.
struct ListField {
    const char* name;
    FieldValue SETTINGDATA::*field;
    qsizetype listSize;
    // A list shows -1 as "no entry", the position the input check stores for a list without
    // a selection; the two radio-button pairs have no such state.
    bool mayBeUnselected = true;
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
        {"tempStyle", &S::tempStyle, 2, false},
        {"startMode", &S::startMode, 2, false},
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

// The form keeps the rule flags in integer control variables: a number beyond int would wrap.
bool fitsInt(long long number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

} // namespace

Status checkFormCanShow(const SETTINGDATA& values) {
    for (const ListField& list : listFields()) {
        const FieldValue& value = values.*list.field;
        const auto position = value.toWholeNumber();
        const long long lowest = list.mayBeUnselected ? -1 : 0;
        if (!position || *position < lowest || *position >= list.listSize) {
            return cannotShow(list.name, value);
        }
    }
    for (const NumberField& number : temperatureFields) {
        if (!(values.*number.field).toReal()) {
            return cannotShow(number.name, values.*number.field);
        }
    }
    for (const NumberField& number : wholeNumberFields) {
        const auto whole = (values.*number.field).toWholeNumber();
        if (!whole || !fitsInt(*whole)) {
            return cannotShow(number.name, values.*number.field);
        }
    }
    // A password the form could hold but the input check refuses (a line break or NUL would
    // cut it or break the command that carries it to the logger).
    if (holdsCommandBreakingCharacter(values.pdfPassword.toText())) {
        return Failure{QStringLiteral("The password holds a line break or NUL character")};
    }
    return Status::success();
}
