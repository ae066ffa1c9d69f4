#pragma once

#include <QString>
#include <optional>

class Dialogs;
class Trace;

// The temperature parser of the form: tenths of a degree, or no value. Writes the text, the
// value and the reason of a rejection to the trace; every rejection but an empty text shows
// the TEMP_ERROR box.
std::optional<int> str2digit(const QString& text, Trace& trace, Dialogs& dialogs);
