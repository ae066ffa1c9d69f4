/*
 * Finds the PDF password in command texts, replies and records, and tells the trace what to hide,
 * either by value or by the text before it.
 */
#include "protocol/password_policy.h"

#include "protocol/reply_values.h"
#include "seams/trace.h"

bool repliesCarryPassword(Command command) {
    return command == Command::GetPdfPassword || command == Command::SetPdfPassword;
}

QString passwordSentIn(const QString& commandText) {
    // The "::" is needed because the parameter hides the function of the same name.
    const QString passwordCommand = ::commandText(Command::SetPdfPassword);
    // "AT+SETPDFPWD:1234" gives "1234".
    return commandText.startsWith(passwordCommand) ? commandText.mid(passwordCommand.size())
                                                   : QString();
}

std::optional<QString> passwordReadFrom(const QString& reply, LinkKind link) {
    return valueAfterKey(reply, replyRule(Command::GetPdfPassword, link).marker);
}

void guardPasswordIn(Trace& trace) {
    // Both password commands end in this; what follows it is the password.
    trace.hideValuesAfter(QStringLiteral("PDFPWD:"));
}

void hidePasswordOf(const SETTINGDATA& record, Trace& trace) {
    trace.addSecret(record.pdfPassword.toText());
}
