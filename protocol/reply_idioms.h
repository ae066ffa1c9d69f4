#pragma once

#include "link/link_timings.h"
#include "protocol/at_commands.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "seams/clock.h"

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// Takes one reply from the open link. Over HID: the channel's last-reply text (looking does
// not consume it). Over serial: one line read and decoded (each read consumes its line; an
// empty text means the read time-out passed with nothing). Any tracing of the replies taken
// belongs in this callable.
using TakeReply = std::function<QString()>;
// Whether a reply that was taken answers the step.
using AnswersStep = std::function<bool(const QString&)>;
// What a reply that was taken says about its command (judgeReply by default; an exchange may
// know more, LoggerExchange::verdictOn).
using JudgeReply = std::function<ReplyVerdict(Command, const QString&)>;

// Read with attempts: takes up to kReplyAttempts (three) replies and gives the first one that
// `answers` accepts (by default: any reply that is not empty). Every other reply costs an attempt;
// after a costly reply that leaves attempts, waits `retryWait` on `clock` (no wait at all
// when it is zero) before the next one. No value after the third costly reply, at once,
// without a wait.
std::optional<QString> readWithAttempts(
    const TakeReply& takeReply, Clock& clock, std::chrono::milliseconds retryWait,
    const AnswersStep& answers = [](const QString& reply) { return !reply.isEmpty(); });

// How a read step ended.
enum class StepOutcome {
    Answered, // a reply answered the step; `value` holds its value under the rule
    Refused,  // the logger reported an error for the command; `value` holds the reply as taken
    NoReply,  // the attempts ran out; `value` is empty
};

struct StepReply {
    StepOutcome outcome = StepOutcome::NoReply;
    QString value;
};

// A read step: read with attempts, a reply answering when answersStep(rule, reply) holds,
// then the value under `rule`. When the rule knows its command, a reply that reports an error
// meant for it (judgeReply gives Refused) ends the step at once as Refused, without a wait;
// a reply that names another command costs an attempt like an empty one.
StepReply readStepReply(const ReplyRule& rule, const TakeReply& takeReply, Clock& clock,
                        std::chrono::milliseconds retryWait);

// readStepReply's value when the step was answered; no value when the attempts ran out or the
// logger refused the command (both fail the step).
std::optional<QString> readStepValue(const ReplyRule& rule, const TakeReply& takeReply,
                                     Clock& clock, std::chrono::milliseconds retryWait);

// How a wait for "OK" ended.
enum class AckOutcome {
    Acknowledged, // the command's own acknowledgement came (judgeReply: Acknowledged)
    Refused,      // the logger reported an error for the command (judgeReply: Refused)
    NoReply,      // no acknowledgement within the attempts or the time bound
};

// Both forms judge each reply with `judge`.
//
// Wait for OK, HID form: looks at the reply up to three times. An acknowledgement ends the
// wait; a refusal ends it at once, without a wait. A reply that is empty, holds no "OK" or
// names another command costs an attempt and is followed by a wait of kHidOkRetryWait (0.2 s),
// the third one included, so the wait gives up 0.6 s after its first look (0.8 s after the
// command, whose first look comes kHidLookAfterCommand after it).
AckOutcome waitForOkHid(Command command, const TakeReply& takeReply, Clock& clock,
                        const JudgeReply& judge = judgeReply);

// Wait for OK, serial form: an acknowledging line ends the wait; a refusing line ends it at
// once. A line that holds no "OK" or names another command is passed over and the next one
// read at once, without counting; an empty read costs an attempt, and the wait gives up after
// the third. No added waits: each read waits the port's own read time-out. A port that keeps
// sending other lines (or a line without end, which the port hands out in pieces) cannot hold
// the wait: no read starts once it could end after kSerialOkTimeLimit from the start of the
// wait, as measured on `clock` (each read lasting at most kLongestSerialRead), and the wait gives
// up with NoReply.
AckOutcome waitForOkSerial(Command command, const TakeReply& takeLine, Clock& clock,
                           const JudgeReply& judge = judgeReply);
