#include "protocol/reply_ledger.h"

#include "protocol/reply_verdict.h"

#include <optional>

void ReplyLedger::commandSent(Command command, const QDateTime& at) {
    sent_.push_back({command, at.addMSecs(owedFor_.count())});
}

ReplyLedger::Owner ReplyLedger::ownerOf(const QString& reply, const QDateTime& cameAfter) {
    const std::optional<Command> named = firstNamedCommand(reply);
    for (Sent& sent : sent_) {
        const bool bearsItsName = named && commandName(*named) == commandName(sent.command);
        if (owes(sent, cameAfter) && (!named || bearsItsName)) {
            sent.settled = true;
            return {sent.command, true};
        }
    }
    return {sent_.back().command, false};
}
