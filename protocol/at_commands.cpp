/*
 * Builds the text of each command from its row in kCommandTable: the prefix, the body and, for a
 * write, an argument. The argument comes either ready-made from the caller or from the record
 * field that the row points to.
 */
#include "protocol/at_commands.h"

namespace {

const QString commandPrefix = QStringLiteral("AT+");

} // namespace

QString commandBody(Command command) {
    return commandRow(command).body.toString();
}

QString commandName(Command command) {
    const QString body = commandBody(command);
    // For "SETMODE:2" the last ":" is at index 7, so left(8) keeps "SETMODE:". A body without ":"
    // would give -1 + 1 = 0 and an empty name.
    return body.left(body.lastIndexOf(QLatin1Char(':')) + 1);
}

QString commandText(Command command) {
    return commandPrefix + commandBody(command);
}

QString commandText(Command command, const QString& argument) {
    return commandText(command) + argument;
}

std::optional<QString> secondsArgument(const FieldValue& minutes) {
    const std::optional<long long> whole = minutes.toWholeNumber();
    if (!whole) {
        return std::nullopt;
    }
    // 10 minutes go out as "600".
    return QString::number(*whole * 60);
}

std::optional<QString> recordCommandText(Command command, const SETTINGDATA& record) {
    const ArgumentRule& argument = commandRow(command).argument;
    switch (argument.form) {
    case ArgumentRule::Form::RecordValue:
        return commandText(command, (record.*argument.field).toText());
    case ArgumentRule::Form::RecordSeconds: {
        const std::optional<QString> seconds = secondsArgument(record.*argument.field);
        if (!seconds) {
            return std::nullopt;
        }
        return commandText(command, *seconds);
    }
    case ArgumentRule::Form::None:
    case ArgumentRule::Form::ClockString:
        break;
    }
    return std::nullopt;
}
