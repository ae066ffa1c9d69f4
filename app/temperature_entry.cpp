/*
 * Parses a temperature text into tenths of a degree, showing the error box only when the parser
 * asks for a warning.
 */
#include "app/temperature_entry.h"

#include "config/input_rules.h"
#include "seams/dialogs.h"
#include "ui_text/language.h"

std::optional<int> str2digit(const QString& text, Trace& trace, Dialogs& dialogs) {
    const TemperatureEntry entry = readTemperatureEntry(text, trace);
    if (entry.warn) {
        dialogs.showError(getString("HINT"), getString("TEMP_ERROR"));
    }
    return entry.tenths;
}
