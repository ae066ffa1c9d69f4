#pragma once

#include "config/field_value.h"

#include <QString>
#include <optional>

class Clock;
class Dialogs;
class Trace;

// The clock string to send to the logger now (clockStringNow). When `timezone` is not an
// index of the zone table, asks "Get UTC-0 Time Error! Retry?" (titled "错误") and tries
// again, with the clock read afresh, for as long as the user answers yes; no value once the
// user answers no.
std::optional<QString> getTime2(const FieldValue& timezone, const Clock& clock, Dialogs& dialogs,
                                Trace& trace);
