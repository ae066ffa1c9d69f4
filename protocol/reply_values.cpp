/*
 * Builds the rule for a command's reply from its table row and applies it to the text that came.
 * answersStep decides whether a reply counts and replyValue then cuts the value out, so the first
 * has to accept a reply before the second one's result means anything.
 */
#include "protocol/reply_values.h"

#include "protocol/reply_verdict.h"
#include "protocol/reply_words.h"

namespace {

const QString humidityModel = QStringLiteral("QV");

ReplyRule ruleOfRow(const CommandRow& row, LinkKind link) {
    using Form = ReplyRule::Form;
    switch (row.reply.form) {
    case ReplyKey::Form::AfterLinkKey:
        return {Form::AfterKey,
                link == LinkKind::Hid ? commandText(row.command) : row.body.toString()};
    case ReplyKey::Form::AfterBody:
        return {Form::AfterKey, row.body.toString()};
    case ReplyKey::Form::WithoutPrefix:
        return {Form::WithoutPrefix, row.reply.prefix.toString()};
    case ReplyKey::Form::Clock:
        return {Form::ClockReply, {}};
    case ReplyKey::Form::Unexamined:
        break;
    }
    return {Form::Unexamined, {}};
}

} // namespace

ReplyRule replyRule(Command command, LinkKind link) {
    ReplyRule rule = ruleOfRow(commandRow(command), link);
    // Set here for every form, since answersStep looks for foreign names and refusals only when
    // the rule has a command.
    rule.command = command;
    return rule;
}

bool answersStep(const ReplyRule& rule, const QString& reply) {
    if (reply.isEmpty()) {
        return false;
    }
    // Checked before the key, because a refusal such as "AT+GETSN:ERROR;" contains the key too and
    // would otherwise give "ERROR" as the value.
    if (rule.command &&
        (namesOtherCommand(*rule.command, reply) || reportsRefusal(*rule.command, reply))) {
        return false;
    }
    if (rule.form == ReplyRule::Form::AfterKey) {
        return reply.contains(rule.marker);
    }
    return true;
}

QString replyValue(const ReplyRule& rule, const QString& reply) {
    switch (rule.form) {
    case ReplyRule::Form::AfterKey:
        // A missing key gives the same empty text as a key with nothing after it; only answersStep
        // tells the two apart.
        return valueAfterKey(reply, rule.marker).value_or(QString());
    case ReplyRule::Form::WithoutPrefix:
        return valueWithoutPrefix(reply, rule.marker);
    case ReplyRule::Form::ClockReply:
    case ReplyRule::Form::Unexamined:
        return reply;
    }
    return reply;
}

std::optional<QString> valueAfterKey(const QString& reply, const QString& key) {
    const qsizetype at = reply.indexOf(key);
    if (at < 0) {
        return std::nullopt;
    }
    // With the key "GETSN:", the reply "AT+GETSN:QV1;2;" leaves "QV1;2;" here and "QV12" once the
    // semicolons are gone.
    QString value = reply.mid(at + key.size());
    value.remove(QLatin1Char(';'));
    return value;
}

QString valueWithoutPrefix(const QString& reply, const QString& prefix) {
    QString value = reply;
    value.remove(prefix);
    return value;
}

long long secondsToMinutes(long long seconds) {
    return seconds / 60;
}

bool holdsOk(const QString& reply) {
    const std::vector<ReplyWord> words = replyWords(reply);
    for (std::size_t index = 0; index < words.size(); ++index) {
        // A negation cancels only the OK right after it: "NOT OK" fails, but in "NOT OK OK" the
        // second one follows an OK and counts.
        if (words[index].text == u"OK" && (index == 0 || !isNegation(words[index - 1].text))) {
            return true;
        }
    }
    return false;
}

QString modelPrefix(const QString& deviceId) {
    return deviceId.left(2);
}

bool isHumidityModel(const QString& deviceMode) {
    return deviceMode == humidityModel;
}
