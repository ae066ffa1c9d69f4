#pragma once

#include "settings/setting_table.h"
#include "settings/template_only_rows.h"

#include <vector>

// A field of the record as the form and the templates see it, from either table: a logger
// setting's row (`setting` set) or a template-only row.
struct FieldRow {
    FieldValue SETTINGDATA::*field;
    const TemplatePlace* templatePlace;
    const SettingControl* control;
    const SettingRow* setting; // null for a template-only row
};

// The rows whose placed control the form shows and reads (SettingControl::shows), in the
// form's order (rising formRank).
const std::vector<FieldRow>& formRows();

// The rows that templates hold, in file order: rising rank, each in its section.
const std::vector<FieldRow>& templateRows();

// The form row whose control the input check's `field` names, or null.
const FieldRow* formRowCheckedAs(InputField field);
