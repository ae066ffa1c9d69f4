#pragma once

#include "settings/field_value.h"

#include <QString>
#include <functional>
#include <optional>

class Clock;
class Trace;

// The clock string to send to the logger now (clockStringNow). When `timezone` is not an
// index of the zone table, asks `retry` (the window asks "Get UTC-0 Time Error! Retry?") and
// tries again, with the clock read afresh, for as long as it answers true; no value once it
// answers false (an unset `retry` answers false).
std::optional<QString> getTime2(const FieldValue& timezone, const Clock& clock,
                                const std::function<bool()>& retry, Trace& trace);
