#pragma once

#include <QString>
#include <QStringList>

// The logger's clock as a change sent it: the clock string of the first "SETTIME" among the
// command texts sent, as ISO 8601 with the offset of its zone code ("2026-03-03T09:31:04+01:00");
// the empty text where none was sent or its clock string does not read so.
QString sentClockText(const QStringList& sent);
