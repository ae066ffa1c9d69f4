#include "commands/clock_prompt.h"

#include "config/clock_strings.h"
#include "seams/dialogs.h"
#include "seams/trace.h"

std::optional<QString> getTime2(const FieldValue& timezone, const Clock& clock, Dialogs& dialogs,
                                Trace& trace) {
    while (true) {
        if (std::optional<QString> clockString = clockStringNow(timezone, clock, trace)) {
            return clockString;
        }
        trace.line(QStringLiteral("Get UTC-0 time failed"));
        if (!dialogs.askYesNo(QStringLiteral("错误"),
                              QStringLiteral("Get UTC-0 Time Error! Retry?"))) {
            return std::nullopt;
        }
    }
}
