/*
 * Builds the clock string, asking after each failure whether to go on. The loop sets no limit of
 * its own: each round ends in a string, a refusal or another try.
 */
#include "commands/clock_prompt.h"

#include "clocks/clock_strings.h"
#include "seams/trace.h"

std::optional<QString> getTime2(const FieldValue& timezone, const Clock& clock,
                                const std::function<bool()>& retry, Trace& trace) {
    while (true) {
        if (std::optional<QString> clockString = clockStringNow(timezone, clock, trace)) {
            return clockString;
        }
        trace.line(QStringLiteral("Get UTC-0 time failed"));
        if (!retry || !retry()) {
            return std::nullopt;
        }
    }
}
