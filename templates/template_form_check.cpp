#include "templates/template_form_check.h"

#include "settings/alarm_rules.h"
#include "settings/choice_lists.h"
#include "settings/input_rules.h"
#include "settings/time_zone_table.h"
#include "ui_text/language.h"

#include <QCoreApplication>
#include <limits>

namespace {

// A value the form shows as a position: a list entry, or one of two radio buttons.
struct ListField {
    QString name;
    FieldValue SETTINGDATA::*field;
    qsizetype listSize;
    // A list shows -1 as "no entry", the position the input check stores for a list without
    // a selection; the two radio-button pairs have no such state.
    bool mayBeUnselected = true;
};

struct NumberField {
    QString name;
    FieldValue SETTINGDATA::*field;
};

Failure cannotShow(const QString& name, const FieldValue& value) {
    return Failure{
        QCoreApplication::translate("TemplateValues", "The form cannot show the value \"%1\" of %2")
            .arg(value.toText(), name)};
}

std::vector<ListField> listFields() {
    using S = SETTINGDATA;
    std::vector<ListField> lists = {
        {"tempStyle", &S::tempStyle, 2, false},
        {"startMode", &S::startMode, 2, false},
        {"timezone", &S::timezone, tzShowValue().size()},
        {"pdfLanguage", &S::pdfLanguage, languageShowValue().size()},
        {"pdfTimeformat", &S::pdfTimeformat, timeFormatShowValue().size()},
    };
    const qsizetype types = violationType().size();
    const qsizetype hours = HoursSelect().size();
    const qsizetype minutes = M_SSelect().size();
    for (const AlarmRule& rule : alarmRules) {
        lists.push_back({rule.fieldName("type"), rule.type, types});
        lists.push_back({rule.fieldName("hour"), rule.hour, hours});
        lists.push_back({rule.fieldName("minute"), rule.minute, minutes});
        lists.push_back({rule.fieldName("second"), rule.second, minutes});
    }
    return lists;
}

std::vector<NumberField> temperatureFields() {
    std::vector<NumberField> fields;
    for (const AlarmRule& rule : alarmRules) {
        fields.push_back({rule.fieldName("temp"), rule.temp});
    }
    return fields;
}

// The humidity limits, then the rule flags.
std::vector<NumberField> wholeNumberFields() {
    std::vector<NumberField> fields;
    for (const AlarmRule& rule : alarmRules) {
        if (rule.hasHumidity()) {
            fields.push_back({rule.fieldName("humi"), rule.humi});
        }
    }
    for (const AlarmRule& rule : alarmRules) {
        fields.push_back({rule.fieldName("enable"), rule.enable});
    }
    return fields;
}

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
    for (const NumberField& number : temperatureFields()) {
        if (!(values.*number.field).toReal()) {
            return cannotShow(number.name, values.*number.field);
        }
    }
    for (const NumberField& number : wholeNumberFields()) {
        const auto whole = (values.*number.field).toWholeNumber();
        if (!whole || !fitsInt(*whole)) {
            return cannotShow(number.name, values.*number.field);
        }
    }
    // A password the input check would refuse for its characters (one the logger could not
    // keep and give back unchanged).
    if (!holdsOnlyPasswordCharacters(values.pdfPassword.toText())) {
        return Failure{getString("PASSWORD_INPUT_ERROR")};
    }
    return Status::success();
}
