/*
 * Answers logger commands from two static tables, reads matched on the whole body and writes
 * matched by prefix, and falls back to the settings table for a body that neither knows. A read
 * takes its value from the state and wraps it in its row's reply form; a write passes the rest of
 * the body to an Apply function, whose result decides between OK and ERROR. Both work on the
 * LoggerState the caller passes in, so a later read sees what a write left. Time comes in as
 * utcNow, and the logger's own clock is kept only as an offset from it.
 */
#include "sim/logger_command_set.h"

#include <QRegularExpression>
#include <functional>
#include <optional>

namespace {

using ValueOf = std::function<QString(const LoggerState&, const QDateTime& utcNow)>;
// Takes the argument into the state; false when the logger cannot take it.
using Apply = std::function<bool(LoggerState&, const QString& argument, const QDateTime& utcNow)>;

enum class ReplyForm {
    Echo,     // "AT+" + name + value + ";"
    Prefixed, // prefix + value
    Bare,     // value alone
};

// Only the Prefixed form uses `prefix`; the other rows leave it empty.
struct ReadCommand {
    QString name;
    ReplyForm form;
    QString prefix;
    ValueOf value;
};

struct WriteCommand {
    QString name;
    Apply apply;
};

// Nine digits at most keep the value within an int: 999999999 is taken, 1000000000 is not. Empty
// text or a plus sign gives no value.
std::optional<int> strictNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,9}$"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    return text.toInt();
}

// Captures which field to read, not its value, so one static table serves whatever state is passed
// in.
ValueOf numberOf(int LoggerState::*field) {
    return [field](const LoggerState& state, const QDateTime&) {
        return QString::number(state.*field);
    };
}

ValueOf textOf(QString LoggerState::*field) {
    return [field](const LoggerState& state, const QDateTime&) { return state.*field; };
}

// The field changes only when the argument parses; a refused write leaves the state as it was.
Apply numberInto(int LoggerState::*field) {
    return [field](LoggerState& state, const QString& argument, const QDateTime&) {
        const std::optional<int> number = strictNumber(argument);
        if (number) {
            state.*field = *number;
        }
        return number.has_value();
    };
}

// Compares the text itself, so "01" is refused although its number is 1.
Apply flagInto(int LoggerState::*field) {
    return [field](LoggerState& state, const QString& argument, const QDateTime&) {
        if (argument != QStringLiteral("0") && argument != QStringLiteral("1")) {
            return false;
        }
        state.*field = argument.toInt();
        return true;
    };
}

// The argument is ignored, so the reply is OK whatever follows the name.
Apply countInto(int LoggerState::*field) {
    return [field](LoggerState& state, const QString&, const QDateTime&) {
        ++(state.*field);
        return true;
    };
}

// "YYYYMMDDhhmmssTZ:<zone code>" split into the date-time and the code.
struct ClockArgument {
    QDateTime localTime; // the digits, held as a UTC date-time
    QString digits;
    QString zoneCode;
};

// The pattern checks only the shape; QDate and QTime then refuse values such as month 13 or hour
// 24. From "20240306080000TZ:800" come 2024-03-06 08:00:00 and the code "800".
std::optional<ClockArgument> parseClockArgument(const QString& argument) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{14})TZ:(-?\\d{1,4})$"));
    const QRegularExpressionMatch match = pattern.match(argument);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString digits = match.captured(1);
    const QDate date = QDate::fromString(digits.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(digits.mid(8), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Held as UTC so that the computer's own time zone and its daylight-saving changes cannot
    // shift the digits.
    return ClockArgument{QDateTime(date, time, Qt::UTC), digits, match.captured(2)};
}

// Stores the distance from utcNow instead of the time itself, so the logger's clock runs on as
// utcNow advances. Setting 08:00:00 when utcNow is 00:00:00 of the same day gives 28800. The zone
// code is only stored; it does not enter the offset.
bool setClock(LoggerState& state, const QString& argument, const QDateTime& utcNow) {
    const std::optional<ClockArgument> clock = parseClockArgument(argument);
    if (!clock) {
        return false;
    }
    state.clockOffsetSeconds = utcNow.secsTo(clock->localTime);
    state.zoneCode = clock->zoneCode;
    return true;
}

// Parsing serves as the check; the digits are kept as sent, and GETMULTID:BootTime: gives them
// back without the zone.
bool setBootTime(LoggerState& state, const QString& argument, const QDateTime&) {
    const std::optional<ClockArgument> start = parseClockArgument(argument);
    if (!start) {
        return false;
    }
    state.bootTime = start->digits;
    state.bootZone = start->zoneCode;
    return true;
}

bool setPassword(LoggerState& state, const QString& argument, const QDateTime&) {
    state.pdfPassword = argument;
    return true;
}

// A restore brings back the factory settings; the logger keeps its identity and its clock.
bool restoreFactorySettings(LoggerState& state, const QString&, const QDateTime&) {
    // Starts from the defaults and copies back what must survive, so a field not named here is
    // reset, otherSettings included. The maintenance counters carry over, or a restore would wipe
    // its own count.
    LoggerState factory;
    factory.deviceId = state.deviceId;
    factory.clockOffsetSeconds = state.clockOffsetSeconds;
    factory.zoneCode = state.zoneCode;
    factory.pdfRegenerations = state.pdfRegenerations;
    factory.restores = state.restores + 1;
    factory.resets = state.resets;
    state = factory;
    return true;
}

const std::vector<ReadCommand>& readCommands() {
    static const std::vector<ReadCommand> commands{
        {"G_CUS_DATA_BEG:",
         ReplyForm::Echo,
         {},
         [](const LoggerState&, const QDateTime&) { return QStringLiteral("OK"); }},
        {"GETSN:", ReplyForm::Echo, {}, textOf(&LoggerState::deviceId)},
        {"GETMODE:", ReplyForm::Echo, {}, numberOf(&LoggerState::mode)},
        {"GETMULTID:UNIT:", ReplyForm::Prefixed, "UNIT:", numberOf(&LoggerState::unit)},
        {"GETMULTID:BootMode:", ReplyForm::Prefixed, "BootMode:", numberOf(&LoggerState::bootMode)},
        {"GETMULTID:BootTime:", ReplyForm::Prefixed, "BootTime:", textOf(&LoggerState::bootTime)},
        {"GETTEMPPERIOD:", ReplyForm::Echo, {}, numberOf(&LoggerState::intervalSeconds)},
        {"GETDSTARTTIME:", ReplyForm::Echo, {}, numberOf(&LoggerState::delaySeconds)},
        {"GETTIME:", ReplyForm::Bare, {}, loggerClockString},
        {"GETHIGHTEMP:", ReplyForm::Echo, {}, numberOf(&LoggerState::highTemp)},
        {"GETLOWTEMP:", ReplyForm::Echo, {}, numberOf(&LoggerState::lowTemp)},
        {"GETHIGHHUMI:", ReplyForm::Echo, {}, numberOf(&LoggerState::highHumi)},
        {"GETLOWHUMI:", ReplyForm::Echo, {}, numberOf(&LoggerState::lowHumi)},
        {"KEYSTOPENABLEGET:", ReplyForm::Echo, {}, numberOf(&LoggerState::keyStopEnable)},
        {"GETPDFPWD:", ReplyForm::Echo, {}, textOf(&LoggerState::pdfPassword)},
    };
    return commands;
}

// answerCommand takes the first row whose name begins the body. No name here begins another, so
// the order is free; a new name that did would have to stand after the longer one.
const std::vector<WriteCommand>& writeCommands() {
    static const std::vector<WriteCommand> commands{
        {"SETMULTID:UNIT:", flagInto(&LoggerState::unit)},
        {"SETMULTID:BootMode:", flagInto(&LoggerState::bootMode)},
        {"SETMULTID:BootTime:", setBootTime},
        {"SETTEMPPERIOD:", numberInto(&LoggerState::intervalSeconds)},
        {"SETDSTARTTIME:", numberInto(&LoggerState::delaySeconds)},
        {"SETTIME:", setClock},
        {"SETHIGHTEMP:", numberInto(&LoggerState::highTemp)},
        {"SETLOWTEMP:", numberInto(&LoggerState::lowTemp)},
        {"SETHIGHHUMI:", numberInto(&LoggerState::highHumi)},
        {"SETLOWHUMI:", numberInto(&LoggerState::lowHumi)},
        {"KEYSTOPENABLESET:", flagInto(&LoggerState::keyStopEnable)},
        {"SETPDFPWD:", setPassword},
        {"SETMODE:", numberInto(&LoggerState::mode)},
        {"REGENPDF:", countInto(&LoggerState::pdfRegenerations)},
        {"DEVRESTORE:", restoreFactorySettings},
        {"DEVRESET:", countInto(&LoggerState::resets)},
    };
    return commands;
}

// With the default state GETSN: gives "AT+GETSN:QV0001;", while GETMULTID:UNIT: gives "UNIT:0",
// with neither "AT+" nor a semicolon.
LoggerReply readReply(const ReadCommand& command, const LoggerState& state,
                      const QDateTime& utcNow) {
    const QByteArray value = command.value(state, utcNow).toUtf8();
    switch (command.form) {
    case ReplyForm::Echo:
        return {"AT+" + command.name.toUtf8(), value, ";"};
    case ReplyForm::Prefixed:
        return {command.prefix.toUtf8(), value, {}};
    case ReplyForm::Bare:
        break;
    }
    return {{}, value, {}};
}

} // namespace

// With the default offset of 28800 seconds, 2024-03-06 00:00:00 UTC gives "20240306080000TZ:800".
// The zone code is appended as it stands, since the offset already holds the whole shift.
QString loggerClockString(const LoggerState& state, const QDateTime& utcNow) {
    const QDateTime local = utcNow.toUTC().addSecs(state.clockOffsetSeconds);
    return local.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("TZ:") +
           state.zoneCode;
}

// The first match wins, so a command of the two tables hides a settings row with the same text. A
// read with anything after its name, such as "GETSN:1", is no read and goes on to the later steps.
LoggerReply answerCommand(LoggerState& state, const QString& body, const QDateTime& utcNow) {
    for (const ReadCommand& command : readCommands()) {
        if (body == command.name) {
            return readReply(command, state, utcNow);
        }
    }
    for (const WriteCommand& command : writeCommands()) {
        if (body.startsWith(command.name)) {
            // "SETTEMPPERIOD:60" leaves "60" as the argument. With nothing after the name the
            // argument is empty, which numberInto and flagInto refuse.
            const bool taken = command.apply(state, body.mid(command.name.size()), utcNow);
            return {"AT+" + command.name.toUtf8(), taken ? "OK" : "ERROR", ";"};
        }
    }
    for (const SettingRow& row : kSettingTable) {
        if (std::optional<LoggerReply> reply = answerSettingCommand(row, state, body)) {
            return *reply;
        }
    }
    return {"AT+", "ERROR", ";"};
}

// Keeps the argument as unchecked text under the row's key, so a read returns just what was
// written. The empty result tells answerCommand to try the next row.
std::optional<LoggerReply> answerSettingCommand(const SettingRow& row, LoggerState& state,
                                                const QString& body) {
    const QString key = row.key.toString();
    const QString writeBody = row.exchange.writeBody.toString();
    if (body.startsWith(writeBody)) {
        state.otherSettings[key] = body.mid(writeBody.size());
        return LoggerReply{"AT+" + writeBody.toUtf8(), "OK", ";"};
    }
    if (body != row.exchange.readBody) {
        return std::nullopt;
    }
    // Uses find because operator[] would add an entry for a setting that was only read.
    const auto kept = state.otherSettings.find(key);
    const QByteArray value =
        kept == state.otherSettings.end() ? QByteArray("0") : kept->second.toUtf8();
    switch (row.exchange.reply.form) {
    case ReplyKey::Form::WithoutPrefix:
        return LoggerReply{row.exchange.reply.prefix.toString().toUtf8(), value, {}};
    case ReplyKey::Form::Clock:
        return LoggerReply{{}, value, {}};
    // These forms share the full "AT+<body><value>;" reply after the switch.
    case ReplyKey::Form::AfterLinkKey:
    case ReplyKey::Form::AfterBody:
    case ReplyKey::Form::Unexamined:
        break;
    }
    return LoggerReply{"AT+" + body.toUtf8(), value, ";"};
}
