#include "templates/template_form_check.h"

#include "settings/form_rows.h"
#include "settings/input_rules.h"
#include "ui_text/language.h"

#include <QCoreApplication>
#include <limits>

namespace {

using Shows = SettingControl::Shows;

Failure cannotShow(const FieldRow& row, const FieldValue& value) {
    return Failure{
        QCoreApplication::translate("TemplateValues", "The form cannot show the value \"%1\" of %2")
            .arg(value.toText(), row.control->fieldName.toString())};
}

// The form keeps the rule flags in integer control variables: a number beyond int would wrap.
bool fitsInt(long long number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A position within the row's list, or -1, the "no entry" position that the form reload shows
// and the input check stores for a list without a selection; a radio pair has no such state.
bool showsAsPosition(const FieldRow& row, const FieldValue& value) {
    const bool pair =
        row.control->shows == Shows::RadioPair || row.control->shows == Shows::StartMode;
    const qsizetype listSize = pair ? 2 : row.control->listSize();
    const long long lowest = pair ? 0 : -1;
    const auto position = value.toWholeNumber();
    return position && *position >= lowest && *position < listSize;
}

bool showsAsNumber(const FieldRow&, const FieldValue& value) {
    return value.toReal().has_value();
}

bool showsAsInt(const FieldRow&, const FieldValue& value) {
    const auto whole = value.toWholeNumber();
    return whole && fitsInt(*whole);
}

// The checks in the order they run, each over the rows that templates hold and the form shows
// that way, in the form's order: the positions, the temperatures, the humidity limits, then
// the rule flags.
struct ShownCheck {
    bool (*takes)(Shows shows);
    bool (*passes)(const FieldRow&, const FieldValue&);
};

bool heldByTemplates(const FieldRow& row) {
    return !row.templatePlace->key.isEmpty();
}

} // namespace

Status checkFormCanShow(const SETTINGDATA& values) {
    const ShownCheck checks[] = {
        {[](Shows shows) {
             return shows == Shows::RadioPair || shows == Shows::StartMode ||
                    shows == Shows::Position || shows == Shows::OptionalPosition;
         },
         showsAsPosition},
        {[](Shows shows) { return shows == Shows::Tenths; }, showsAsNumber},
        {[](Shows shows) { return shows == Shows::WholeNumber; }, showsAsInt},
        {[](Shows shows) { return shows == Shows::RuleFlag; }, showsAsInt},
    };
    for (const ShownCheck& check : checks) {
        for (const FieldRow& row : formRows()) {
            if (check.takes(row.control->shows) && heldByTemplates(row) &&
                !check.passes(row, values.*row.field)) {
                return cannotShow(row, values.*row.field);
            }
        }
    }
    // A password the input check would refuse for its characters (one the logger could not
    // keep and give back unchanged).
    if (!holdsOnlyPasswordCharacters(values.pdfPassword.toText())) {
        return Failure{getString("PASSWORD_INPUT_ERROR")};
    }
    return Status::success();
}
