#pragma once

#include "sim/logger_state.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The reply to one command, split around its value so that a test can swap the value alone.
struct LoggerReply {
    QByteArray lead;  // e.g. "AT+GETSN:" or "UNIT:"
    QByteArray value; // e.g. "QV0001", or "OK" / "ERROR" for a command that sets something
    QByteArray tail;  // e.g. ";"

    QByteArray joined() const { return lead + value + tail; }
};

// Carries out one command body (the text after "AT+") on the state and gives the reply:
//   reads       "AT+<name><value>;"      (GETSN:, GETTEMPPERIOD:, GETPDFPWD:, ...)
//               "UNIT:<0|1>", "BootMode:<0|1>", "BootTime:<YYYYMMDDhhmmss>"
//               "<YYYYMMDDhhmmss>TZ:<zone code>"  for GETTIME:
//   writes and maintenance   "AT+<name>OK;" or, for an argument it cannot take, "AT+<name>ERROR;"
//   anything else            "AT+ERROR;"
LoggerReply answerCommand(LoggerState& state, const QString& body, const QDateTime& utcNow);

// The logger's clock string "YYYYMMDDhhmmssTZ:<zone code>" at `utcNow`.
QString loggerClockString(const LoggerState& state, const QDateTime& utcNow);
