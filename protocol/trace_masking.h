#pragma once

#include "protocol/at_commands.h"

#include <QString>

// The forms in which commands, replies and values reach the trace, so that the PDF password
// never shows there: neither the argument of the password command nor the replies of either
// password command nor the value read from them.

// The command text as traced: the password command, in any letter case, without its argument;
// any other command unchanged.
QString tracedCommand(const QString& commandText);

// A reply to `command` as traced. The replies to "GETPDFPWD:" and "SETPDFPWD:" are masked:
// an empty reply stays empty (so a missing reply still shows), any other becomes "[hidden]",
// for "SETPDFPWD:" followed by " OK" when it acknowledges the command (judgeReply). Other
// replies unchanged.
QString tracedReply(Command command, const QString& reply);

// A value parsed from the reply to `command` as traced: "[hidden]" for the password,
// unchanged otherwise.
QString tracedValue(Command command, const QString& value);
