#pragma once

#include "link/link_kind.h"
#include "protocol/at_commands.h"
#include "settings/settings_record.h"

#include <QString>
#include <optional>

class Trace;

// The PDF password is the protocol's one secret, and this is the one place that says where
// it stands: in the argument of "SETPDFPWD:", in the replies to "GETPDFPWD:" and "SETPDFPWD:",
// after the text "PDFPWD:" in any line, and in the record a write sends. Everything that
// traces asks here; the trace itself only hides what it is told (seams/trace.h).

// Whether the replies to `command` may carry the password.
bool repliesCarryPassword(Command command);

// The password a command text carries (the argument of "SETPDFPWD:"); empty for any other.
QString passwordSentIn(const QString& commandText);

// The password a reply to "GETPDFPWD:" over `link` holds, as the read takes it; no value
// when the reply holds none.
std::optional<QString> passwordReadFrom(const QString& reply, LinkKind link);

// Makes `trace` hide whatever follows "PDFPWD:" in any line, so that a password the logger
// sends before anyone knows its value is hidden all the same.
void guardPasswordIn(Trace& trace);

// Makes `trace` hide the password of a record a write is about to send.
void hidePasswordOf(const SETTINGDATA& record, Trace& trace);
