#pragma once

#include <QString>
#include <optional>
#include <ostream>

// Lets test failures show texts as texts rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
