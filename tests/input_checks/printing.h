#pragma once

#include "settings/field_value.h"

#include <QString>
#include <ostream>

// Lets test failures show texts and record fields as texts rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const FieldValue& value, std::ostream* out) {
    if (!value.hasValue()) {
        *out << "(no value)";
    } else if (value.isNumber()) {
        *out << value.toText().toStdString();
    } else {
        *out << '"' << value.toText().toStdString() << '"';
    }
}
