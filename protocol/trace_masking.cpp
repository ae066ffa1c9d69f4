/*
 * Gives commands, replies and parsed values the form the trace may hold; nothing is kept between
 * calls, so each result follows from the arguments alone.
 */
#include "protocol/trace_masking.h"

#include "protocol/password_policy.h"
#include "protocol/reply_verdict.h"

namespace {

const QString hidden = QStringLiteral("[hidden]");

} // namespace

QString tracedCommand(const QString& commandText) {
    const QString passwordCommand = ::commandText(Command::SetPdfPassword);
    // Matching the prefix drops the argument whatever it holds, and the returned text has the
    // command's own spelling, not the caller's.
    if (commandText.startsWith(passwordCommand, Qt::CaseInsensitive)) {
        return passwordCommand;
    }
    return commandText;
}

QString tracedReply(Command command, const QString& reply) {
    if (!repliesCarryPassword(command) || reply.isEmpty()) {
        return reply;
    }
    // Whether the password command was acknowledged is what its step decides on.
    if (command == Command::SetPdfPassword &&
        judgeReply(command, reply) == ReplyVerdict::Acknowledged) {
        return hidden + QStringLiteral(" OK");
    }
    return hidden;
}

QString tracedValue(Command command, const QString& value) {
    return repliesCarryPassword(command) ? hidden : value;
}
