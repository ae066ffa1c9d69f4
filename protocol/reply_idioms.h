#pragma once

#include "protocol/reply_values.h"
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

inline constexpr int replyAttempts = 3;
// The wait after each empty look while a HID step waits for "OK".
inline constexpr std::chrono::milliseconds hidOkRetryWait{200};

// Read with attempts: takes up to three replies and gives the first one that `answers`
// accepts (by default: any reply that is not empty). Every other reply costs an attempt;
// after a costly reply that leaves attempts, waits `retryWait` on `clock` (no wait at all
// when it is zero) before the next one. No value after the third costly reply, at once,
// without a wait.
std::optional<QString> readWithAttempts(
    const TakeReply& takeReply, Clock& clock, std::chrono::milliseconds retryWait,
    const AnswersStep& answers = [](const QString& reply) { return !reply.isEmpty(); });

// A read step: read with attempts, a reply answering when answersStep(rule, reply) holds,
// then the value under `rule`. No value when the attempts ran out.
std::optional<QString> readStepValue(const ReplyRule& rule, const TakeReply& takeReply,
                                     Clock& clock, std::chrono::milliseconds retryWait);

// Wait for OK, HID form: a reply that holds "OK" succeeds; a reply that is empty or holds no
// "OK" costs an attempt and is followed by a wait of 0.2 s, the third one included, so a
// step fails 0.6 s after its first look.
bool waitForOkHid(const TakeReply& takeReply, Clock& clock);

// Wait for OK, serial form: a line that holds "OK" succeeds; a line without "OK" is passed
// over and the next one read at once without counting; an empty read costs an attempt. Fails
// after the third empty read. No added waits: each read waits the port's own read time-out.
bool waitForOkSerial(const TakeReply& takeLine);
