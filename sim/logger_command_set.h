#pragma once

#include "settings/setting_table.h"
#include "sim/logger_state.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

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
//   a setting of the settings table that none of these knows   as answerSettingCommand
//   anything else            "AT+ERROR;"
LoggerReply answerCommand(LoggerState& state, const QString& body, const QDateTime& utcNow);

// The reply to one of the two commands of `row`'s setting, kept in LoggerState::otherSettings:
// a read answers in the form the row's reply key looks for ("AT+<name><value>;", or the
// row's prefix and the value), a write takes any argument ("AT+<name>OK;"). No value for a
// command that is neither of the row's two.
std::optional<LoggerReply> answerSettingCommand(const SettingRow& row, LoggerState& state,
                                                const QString& body);

// The logger's clock string "YYYYMMDDhhmmssTZ:<zone code>" at `utcNow`.
QString loggerClockString(const LoggerState& state, const QDateTime& utcNow);
