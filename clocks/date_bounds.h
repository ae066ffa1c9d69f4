#pragma once

#include <QString>
#include <optional>

// The bounds of `audit list --since/--until` and of the window's From and Until dates, as the
// records' UTC times compare: an ISO 8601 date (2026-03-01) or date and time (2026-03-01T08:15,
// with seconds, with an offset or Z). A date or time without an offset is this computer's local
// time; a date alone stands for the start of that day for --since and its end for --until, so that
// both take the whole day.
enum class DateBound { Since, Until };

// "2026-03-01T07:15:00.000Z", or nothing when `text` is no such date.
std::optional<QString> utcBound(const QString& text, DateBound bound);

// The forms a DATE may take, for a usage error.
QString dateForms();
