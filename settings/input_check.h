#pragma once

#include "settings/form_input.h"
#include "settings/input_field.h"
#include "settings/setting_table.h"
#include "settings/settings_record.h"

#include <QString>
#include <optional>

class Trace;

// Where the keyboard focus goes when the check stops.
enum class FocusMove {
    AfterMessage,  // the message, then the focus to the field
    BeforeMessage, // the focus to the field, then the message
    None,          // the focus stays where it is
};

// Why the check stopped: the field, the message for the user (empty: no message at all) and
// the focus move that goes with it.
struct InputRejection {
    InputField field;
    QString message;
    FocusMove focus = FocusMove::AfterMessage;
    const SettingRow* row = nullptr; // InputField::SettingEntry: the setting's row
};

// The input check: copies the form into `record` field by field and stops at the first value
// that does not pass. Each field is stored as soon as it passes, so a rejection leaves the
// earlier fields rewritten and the later ones as they were. The temperature texts, their
// values and the reasons of their rejection go to the trace.
std::optional<InputRejection> checkFormInput(const FormInput& form, SETTINGDATA& record,
                                             Trace& trace);

// The check of the text of an entry made from `row`: a whole number in the row's range, a
// temperature, or any text, stored into the row's field when it passes.
std::optional<InputRejection> checkSettingEntry(const SettingRow& row, const QString& text,
                                                SETTINGDATA& record, Trace& trace);
