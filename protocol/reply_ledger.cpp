/*
 * Credits replies to the commands sent, oldest first. commandSent appends a command with its
 * deadline; ownerOf walks that list in sending order and marks the entry a reply settles. Entries
 * stay in the list, so one that expired unsettled keeps affecting later replies without a name.
 */
#include "protocol/reply_ledger.h"

#include "protocol/reply_verdict.h"

void ReplyLedger::commandSent(Command command, const QDateTime& at) {
    sent_.push_back({command, at.addMSecs(owedFor_.count())});
}

std::optional<Command> ReplyLedger::unansweredBefore(std::size_t index,
                                                     const QDateTime& cameAfter) const {
    for (std::size_t earlier = 0; earlier < index && earlier < sent_.size(); ++earlier) {
        const Sent& sent = sent_[earlier];
        // The exact complement of the time test in owes: at the deadline itself a command still
        // owes.
        if (!sent.settled && cameAfter > sent.owedUntil) {
            return sent.command;
        }
    }
    return std::nullopt;
}

ReplyLedger::Owner ReplyLedger::ownerOf(const QString& reply, const QDateTime& cameAfter) {
    const std::optional<Command> named = firstNamedCommand(reply);
    for (std::size_t index = 0; index < sent_.size(); ++index) {
        Sent& sent = sent_[index];
        if (!owes(sent, cameAfter)) {
            continue;
        }
        // Names are compared, not enum values, because commands differing only after the last ":"
        // share one name.
        if (named && commandName(*named) == commandName(sent.command)) {
            sent.settled = true;
            return {sent.command, true};
        }
        if (!named) {
            if (const std::optional<Command> unanswered = unansweredBefore(index, cameAfter)) {
                // Maybe the unanswered command's late reply: it settles nothing.
                return {sent_.back().command, false, unanswered};
            }
            sent.settled = true;
            return {sent.command, true};
        }
    }
    // back() needs a non-empty list, hence the rule that a command was sent first.
    Owner further{sent_.back().command, false};
    if (!named) {
        further.unansweredBefore = unansweredBefore(sent_.size() - 1, cameAfter);
    }
    return further;
}
