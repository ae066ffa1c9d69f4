#pragma once

#include "settings/settings_record.h"

#include <string_view>
#include <vector>

// One field of the settings record, by name, for comparing records field by field.
struct RecordField {
    const char* name;
    FieldValue SETTINGDATA::*member;
};

// Every field of the settings record, in the order in which the record declares them.
const std::vector<RecordField>& recordFields();

// The fields a template holds: every field but the stop-button flag and the start time.
std::vector<RecordField> templateFields();

// The field with this name; a name the record does not have fails the test that asks.
const RecordField& recordField(std::string_view name);
