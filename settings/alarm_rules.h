#pragma once

#include "settings/input_field.h"
#include "settings/settings_record.h"

#include <QString>
#include <array>

// One alarm rule of the record: its name, the fields it keeps, how the form labels it and
// where the input check stops on its temperature.
struct AlarmRule {
    const char* name; // "h2", "h1", "l1", "l2": the prefix of its fields, controls and keys
    FieldValue SETTINGDATA::*enable;
    FieldValue SETTINGDATA::*temp;
    FieldValue SETTINGDATA::*humi; // nullptr: the rule has no humidity limit
    FieldValue SETTINGDATA::*type;
    FieldValue SETTINGDATA::*hour;
    FieldValue SETTINGDATA::*minute;
    FieldValue SETTINGDATA::*second;
    // The form's label of the rule: the text of its check box, or the tag of its row label.
    const char* checkBoxText; // nullptr: the rule has a row label instead
    const char* rowLabelTag;  // nullptr: the rule has a check box instead
    InputField temperatureField;

    constexpr bool hasHumidity() const { return humi != nullptr; }
    // The rule's name followed by `suffix`: "h2" and "enable" give "h2enable".
    QString fieldName(const char* suffix) const {
        return QLatin1String(name) + QLatin1String(suffix);
    }
};

// The four rules in the record's order. H1 and L1 are the limits the logger itself receives.
inline constexpr std::array<AlarmRule, 4> alarmRules = {{
    {"h2", &SETTINGDATA::h2enable, &SETTINGDATA::h2temp, nullptr, &SETTINGDATA::h2type,
     &SETTINGDATA::h2hour, &SETTINGDATA::h2minute, &SETTINGDATA::h2second, "H2", nullptr,
     InputField::H2Temp},
    {"h1", &SETTINGDATA::h1enable, &SETTINGDATA::h1temp, &SETTINGDATA::h1humi, &SETTINGDATA::h1type,
     &SETTINGDATA::h1hour, &SETTINGDATA::h1minute, &SETTINGDATA::h1second, nullptr, "HIGHER",
     InputField::H1Temp},
    {"l1", &SETTINGDATA::l1enable, &SETTINGDATA::l1temp, &SETTINGDATA::l1humi, &SETTINGDATA::l1type,
     &SETTINGDATA::l1hour, &SETTINGDATA::l1minute, &SETTINGDATA::l1second, nullptr, "LOWER",
     InputField::L1Temp},
    {"l2", &SETTINGDATA::l2enable, &SETTINGDATA::l2temp, nullptr, &SETTINGDATA::l2type,
     &SETTINGDATA::l2hour, &SETTINGDATA::l2minute, &SETTINGDATA::l2second, "L2", nullptr,
     InputField::L2Temp},
}};
