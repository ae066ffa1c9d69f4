/*
 * Repeats the taking of a reply until it settles a step or the attempts run out. Reads go through
 * readWithAttempts, with readStepReply adding the check for a refusal and readStepValue reducing
 * the outcome to a value or nothing. Writes wait for an acknowledgement in one loop per link,
 * since the two links limit the wait differently. The callers supply the taking and judging
 * functions, and in the waits each reply is judged right after it is taken.
 */
#include "protocol/reply_idioms.h"

#include "protocol/reply_verdict.h"

namespace {

// How a reply ends a wait for "OK": an acknowledgement or a refusal ends it; any other reply
// leaves it going.
std::optional<AckOutcome> waitEndedBy(ReplyVerdict verdict) {
    switch (verdict) {
    case ReplyVerdict::Acknowledged:
        return AckOutcome::Acknowledged;
    case ReplyVerdict::Refused:
        return AckOutcome::Refused;
    case ReplyVerdict::Empty:
    case ReplyVerdict::Unrelated:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readWithAttempts(const TakeReply& takeReply, Clock& clock,
                                        std::chrono::milliseconds retryWait,
                                        const AnswersStep& answers) {
    int attemptsLeft = kReplyAttempts;
    while (true) {
        QString reply = takeReply();
        if (answers(reply)) {
            return reply;
        }
        --attemptsLeft;
        if (attemptsLeft == 0) {
            return std::nullopt;
        }
        // The wait falls only between attempts: three attempts would make two waits. A zero wait
        // goes straight to the next take.
        if (retryWait.count() > 0) {
            clock.sleep(retryWait);
        }
    }
}

StepReply readStepReply(const ReplyRule& rule, const TakeReply& takeReply, Clock& clock,
                        std::chrono::milliseconds retryWait) {
    std::optional<QString> refusal;
    const std::optional<QString> reply =
        readWithAttempts(takeReply, clock, retryWait, [&rule, &refusal](const QString& text) {
            // A rule that names no command cannot report a refusal; its replies are only tested as
            // answers.
            if (rule.command && judgeReply(*rule.command, text) == ReplyVerdict::Refused) {
                refusal = text;
                return true; // ends the attempts; told apart below
            }
            return answersStep(rule, text);
        });
    // Must be tested before the reply: a refusal also ends the attempts with a text, and would
    // otherwise pass for an answer.
    if (refusal) {
        return {StepOutcome::Refused, *refusal};
    }
    if (!reply) {
        return {StepOutcome::NoReply, {}};
    }
    return {StepOutcome::Answered, replyValue(rule, *reply)};
}

std::optional<QString> readStepValue(const ReplyRule& rule, const TakeReply& takeReply,
                                     Clock& clock, std::chrono::milliseconds retryWait) {
    StepReply step = readStepReply(rule, takeReply, clock, retryWait);
    // A refusal and a missing reply look the same to the caller; use readStepReply where the
    // difference matters.
    if (step.outcome != StepOutcome::Answered) {
        return std::nullopt;
    }
    return std::move(step.value);
}

// Empty and unrelated replies both use up an attempt. The sleep comes before the check, so the
// last attempt is followed by a wait as well, unlike in readWithAttempts.
AckOutcome waitForOkHid(Command command, const TakeReply& takeReply, Clock& clock,
                        const JudgeReply& judge) {
    int attemptsLeft = kReplyAttempts;
    while (true) {
        const ReplyVerdict verdict = judge(command, takeReply());
        if (const std::optional<AckOutcome> end = waitEndedBy(verdict)) {
            return *end;
        }
        --attemptsLeft;
        clock.sleep(kHidOkRetryWait);
        if (attemptsLeft == 0) {
            return AckOutcome::NoReply;
        }
    }
}

// Only empty reads use up attempts. Unrelated lines are limited by time alone, so a run of them
// cannot exhaust the attempts before the "OK" arrives. There is no sleep between the reads.
AckOutcome waitForOkSerial(Command command, const TakeReply& takeLine, Clock& clock,
                           const JudgeReply& judge) {
    const QDateTime start = clock.nowUtc();
    // A read that starts later could end after the limit.
    const std::chrono::milliseconds lastReadStart = kSerialOkTimeLimit - kLongestSerialRead;
    int attemptsLeft = kReplyAttempts;
    while (true) {
        const ReplyVerdict verdict = judge(command, takeLine());
        if (const std::optional<AckOutcome> end = waitEndedBy(verdict)) {
            return *end;
        }
        if (verdict == ReplyVerdict::Empty && --attemptsLeft == 0) {
            return AckOutcome::NoReply;
        }
        // If the limit were 5000 ms and the longest read 1000 ms, a new read could start up to
        // 4000 ms after the start, but not at 4001.
        if (std::chrono::milliseconds(start.msecsTo(clock.nowUtc())) > lastReadStart) {
            return AckOutcome::NoReply;
        }
    }
}
