// The fixed write sequences over HID and serial.
#include "commands/write_sequence.h"

#include "commands/clock_prompt.h"
#include "commands/logger_link.h"
#include "commands/step_failure.h"
#include "config/clock_strings.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_idioms.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "protocol/serial_decoding.h"
#include "seams/clock.h"
#include "seams/dialogs.h"
#include "seams/trace.h"
#include "ui_text/language.h"

namespace {

std::string stepFailure(const QString& what, Command command) {
    return what.arg(commandBody(command)).toStdString();
}

// Whether the record asks for a timed start (start mode 1).
bool hasTimedStart(const SETTINGDATA& record) {
    return record.startMode.toWholeNumber() == 1;
}

// How a write sequence that raised no failure ended.
enum class WriteEnd {
    Complete,
    NoClockString, // the user declined to retry the clock string
};

// The steps of one write over an open link, with the link's waits.
class WriteSteps {
  public:
    WriteSteps(LoggerExchange& exchange, CommandEnv env, WriteSource source)
        : exchange_(exchange), env_(env), source_(source) {}

    // "GETMODE:", the first command of a write. Its value is cut and not used. Over serial the
    // one line is read at once and must be valid UTF-8.
    void askMode() {
        exchange_.send(commandText(Command::GetMode));
        const ReplyRule rule = replyRule(Command::GetMode, exchange_.kind());
        QString reply;
        if (hid()) {
            env_.clock.sleep(kHidLookAfterCommand);
            reply = exchange_.takeReply(Command::GetMode);
        } else {
            const std::optional<QString> line =
                decodeReplyLineStrict(exchange_.takeRawLine(Command::GetMode));
            if (!line) {
                throw StepFailed(stepFailure(QStringLiteral("the reply to %1 is not valid UTF-8"),
                                             Command::GetMode));
            }
            reply = *line;
        }
        failOnRefusal(Command::GetMode, reply);
        if (const std::optional<QString> mode = valueAfterKey(reply, rule.marker)) {
            env_.trace.line(QStringLiteral("value: %1").arg(*mode));
        }
    }

    // A command whose argument comes straight from the record; its reply is only traced.
    void sendFromRecord(Command command) { sendTracedOnly(command, textFromRecord(command)); }

    // A command whose reply is only traced: looked at once kHidLookAfterCommand later over
    // HID, one line read kSerialTracedReplyWait later over serial. A reply that reports an error
    // fails the write; a missing one does not (the logger may be slow to answer).
    void sendTracedOnly(Command command, const QString& text) {
        exchange_.send(text);
        QString reply;
        if (hid()) {
            env_.clock.sleep(kHidLookAfterCommand);
            reply = exchange_.takeReply(command);
        } else {
            env_.clock.sleep(kSerialTracedReplyWait);
            reply = decodeReplyLine(exchange_.takeRawLine(command));
        }
        failOnRefusal(command, reply);
    }

    // A command that the logger must acknowledge with "OK": over HID the first look comes
    // kHidLookAfterCommand after it, over serial the lines are read at once.
    void sendAcknowledged(Command command, const QString& text) {
        exchange_.send(text);
        const TakeReply takeReply = [&] { return exchange_.takeReply(command); };
        AckOutcome outcome = AckOutcome::NoReply;
        if (hid()) {
            env_.clock.sleep(kHidLookAfterCommand);
            outcome = waitForOkHid(command, takeReply, env_.clock);
        } else {
            outcome = waitForOkSerial(command, takeReply, env_.clock);
        }
        if (outcome == AckOutcome::Refused) {
            throw StepFailed(stepFailure(QStringLiteral("the logger refused %1"), command));
        }
        if (outcome != AckOutcome::Acknowledged) {
            throw StepFailed(stepFailure(QStringLiteral("no OK to %1"), command));
        }
    }

    void sendAcknowledgedFromRecord(Command command) {
        sendAcknowledged(command, textFromRecord(command));
    }

    // The clock string of this moment for the zone of the record; no value when the user
    // declined to try again.
    std::optional<QString> clockString() {
        return getTime2(source_.record.timezone, env_.clock, env_.dialogs, env_.trace);
    }

  private:
    bool hid() const { return exchange_.kind() == LinkKind::Hid; }

    void failOnRefusal(Command command, const QString& reply) const {
        if (judgeReply(command, reply) == ReplyVerdict::Refused) {
            throw StepFailed(stepFailure(QStringLiteral("the logger refused %1"), command));
        }
    }

    QString textFromRecord(Command command) const {
        const std::optional<QString> text = recordCommandText(command, source_.record);
        if (!text) {
            throw StepFailed(stepFailure(QStringLiteral("no argument for %1"), command));
        }
        return *text;
    }

    LoggerExchange& exchange_;
    CommandEnv env_;
    WriteSource source_;
};

WriteEnd writeHidSteps(WriteSteps& steps, WriteSource source) {
    steps.askMode();
    steps.sendFromRecord(Command::SetUnit);
    steps.sendFromRecord(Command::SetTempPeriod);
    steps.sendFromRecord(Command::SetStartDelay);
    const std::optional<QString> clockString = steps.clockString();
    if (!clockString) {
        return WriteEnd::NoClockString;
    }
    steps.sendAcknowledged(Command::SetTime, commandText(Command::SetTime, *clockString));
    steps.sendFromRecord(Command::SetHighTemp);
    steps.sendFromRecord(Command::SetLowTemp);
    if (isHumidityModel(source.deviceMode)) {
        steps.sendFromRecord(Command::SetHighHumi);
        steps.sendFromRecord(Command::SetLowHumi);
    }
    steps.sendFromRecord(Command::KeyStopEnableSet);
    steps.sendFromRecord(Command::SetBootMode);
    if (hasTimedStart(source.record)) {
        // A second clock string, only for its zone part.
        const std::optional<QString> zoneSource = steps.clockString();
        if (!zoneSource) {
            return WriteEnd::NoClockString;
        }
        steps.sendAcknowledged(Command::SetBootTime,
                               commandText(Command::SetBootTime,
                                           timedStartString(source.record.startTime, *zoneSource)));
    }
    steps.sendFromRecord(Command::SetPdfPassword);
    steps.sendTracedOnly(Command::DevReset, commandText(Command::DevReset));
    return WriteEnd::Complete;
}

WriteEnd writeSerialSteps(WriteSteps& steps) {
    steps.askMode();
    steps.sendFromRecord(Command::SetTempPeriod);
    steps.sendFromRecord(Command::SetStartDelay);
    const std::optional<QString> clockString = steps.clockString();
    if (!clockString) {
        return WriteEnd::NoClockString;
    }
    steps.sendAcknowledged(Command::SetTime, commandText(Command::SetTime, *clockString));
    steps.sendFromRecord(Command::SetHighTemp);
    steps.sendFromRecord(Command::SetLowTemp);
    steps.sendFromRecord(Command::KeyStopEnableSet);
    steps.sendAcknowledgedFromRecord(Command::SetPdfPassword);
    return WriteEnd::Complete;
}

// What the logger will be sent must be sendable before the first command goes out, so that
// a bad value never leaves a logger half written. Over HID a timed start needs a start time
// the logger can take. No value when the record can be sent; else why not.
std::optional<QString> unsendableRecord(LinkKind link, const SETTINGDATA& record) {
    if (link == LinkKind::Hid && hasTimedStart(record) && !isLoggerStartTime(record.startTime)) {
        return QStringLiteral("the start time \"%1\" is not a date and time the logger can take")
            .arg(record.startTime.toText());
    }
    return std::nullopt;
}

CommandOutcome failWrite(CommandEnv env, CommandResult result, const QString& detail) {
    env.trace.line(QStringLiteral("write failed: %1").arg(detail));
    env.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
    env.link.closeComPort();
    return {result, detail};
}

} // namespace

CommandOutcome writeDevice(CommandEnv env, WriteSource source) {
    return withLoggerLink(env, NoLinkBox::Always,
                          [&](LinkKind link) { return runWriteSequence(env, link, source); });
}

CommandOutcome runWriteSequence(CommandEnv env, LinkKind link, WriteSource source) {
    // Hidden from the first line on, whenever the logger might echo it.
    env.trace.addSecret(source.record.pdfPassword.toText());
    if (const std::optional<QString> problem = unsendableRecord(link, source.record)) {
        return failWrite(env, CommandResult::InvalidInput, *problem);
    }
    WriteEnd end = WriteEnd::Complete;
    if (const std::optional<QString> failure = failureOf([&] {
            LoggerExchange exchange(env.link, env.trace);
            WriteSteps steps(exchange, env, source);
            end = link == LinkKind::Hid ? writeHidSteps(steps, source) : writeSerialSteps(steps);
        })) {
        return failWrite(env, CommandResult::Failed, *failure);
    }
    if (end == WriteEnd::NoClockString) {
        env.trace.line(QStringLiteral("write ended: no clock string"));
        if (link == LinkKind::Hid) {
            env.dialogs.showError(getString("HINT"), QStringLiteral("Get Time Error!"));
        }
        env.link.closeComPort();
        return {CommandResult::Declined, QStringLiteral("no clock string")};
    }
    env.trace.line(QStringLiteral("write complete"));
    if (link == LinkKind::Hid) {
        env.link.closeComPort();
        env.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
    } else {
        env.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
        env.link.closeComPort();
    }
    return {};
}
