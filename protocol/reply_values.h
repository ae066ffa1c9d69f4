#pragma once

#include "link/link_kind.h"
#include "protocol/at_commands.h"

#include <QString>
#include <optional>

// How a step gets its value out of the logger's reply.
struct ReplyRule {
    enum class Form {
        Unexamined,    // the reply is only traced (or only tested for "OK")
        AfterKey,      // the text after the first occurrence of `marker`, every ";" removed
        WithoutPrefix, // the reply with every occurrence of `marker` removed
        ClockReply,    // a clock string, taken whole (the read step splits it)
    };
    Form form = Form::Unexamined;
    QString marker;
    // The command whose reply this is (replyRule fills it in): a reply that names another
    // command, or reports an error, is not this step's answer (reply_verdict.h).
    std::optional<Command> command{};
};

// The rule of `command` on `link`, from the command's row (its ReplyKey): a key that depends
// on the link is the full command text with "AT+" over HID ("AT+GETSN:") and the body over
// serial ("GETSN:"); the interval and delay use their body on both links. The unit, boot mode
// and boot time replies lose the prefixes "UNIT:", "BootMode:" and "BootTime:" instead.
ReplyRule replyRule(Command command, LinkKind link);

// Whether `reply` answers a step with this rule. An empty reply never does. A reply that
// lacks the step's search key does not either: it is taken as no reply at all, so it costs
// an attempt like an empty one and its text never reaches the record. This holds for every
// step that cuts its value after a key; the other forms accept any reply that is not empty.
// When the rule knows its command, a reply that names another command (a late reply to an
// earlier one) or reports an error does not answer either; the read step tells an error
// apart (readStepReply in reply_idioms.h).
bool answersStep(const ReplyRule& rule, const QString& reply);

// The value of an answering reply under `rule` (the reply unchanged for Unexamined and
// ClockReply).
QString replyValue(const ReplyRule& rule, const QString& reply);

// The text after the first occurrence of `key` in `reply`, with every ";" removed wherever
// it stands; nothing else is trimmed. No value when `reply` does not contain `key`.
std::optional<QString> valueAfterKey(const QString& reply, const QString& key);

// `reply` with every occurrence of `prefix` removed; a ";" stays.
QString valueWithoutPrefix(const QString& reply, const QString& prefix);

// Seconds as whole minutes, the fraction dropped toward zero: 90 -> 1, 59 -> 0, -90 -> -1.
long long secondsToMinutes(long long seconds);

// Whether the two capital letters "OK" stand in `reply` as a word of their own, with no
// negation ("NOT", "NO") as the word before them (reply_verdict.h): "AT+SETTIME:OK;" and "OK"
// hold it; "LOOKUP", "NOK", "NOT OK" and "ok" do not.
bool holdsOk(const QString& reply);

// The model prefix kept in `deviceMode`: the first two characters of the device ID, or the
// whole ID when it is shorter.
QString modelPrefix(const QString& deviceId);

// Whether `deviceMode` marks the humidity-capable model (exactly "QV").
bool isHumidityModel(const QString& deviceMode);
