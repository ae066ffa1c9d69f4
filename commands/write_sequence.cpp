// The fixed write sequences over HID and serial.
#include "commands/write_sequence.h"

#include "commands/clock_prompt.h"
#include "commands/logger_link.h"
#include "commands/step_failure.h"
#include "config/clock_strings.h"
#include "link/connection_manager.h"
#include "link/hid_framing.h"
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

#include <vector>

namespace {

std::string stepFailure(const QString& what, Command command) {
    return what.arg(commandBody(command)).toStdString();
}

// Whether the record asks for a timed start (start mode 1).
bool hasTimedStart(const SETTINGDATA& record) {
    return record.startMode.toWholeNumber() == 1;
}

// How a step of the write takes the logger's reply.
enum class ReplyUse {
    ModeQuery,    // "GETMODE:": its value is cut and traced, over serial read strictly
    TracedOnly,   // looked at once; only a refusal fails the write
    Acknowledged, // must be acknowledged with "OK"
};

// Where the argument of a step comes from.
enum class ArgumentSource {
    None,
    Record,      // the record field of the command's row
    ClockString, // a clock string built as the command goes out
    TimedStart,  // the start time with the zone of a clock string built as it goes out
};

struct WriteStep {
    Command command;
    ReplyUse reply;
    ArgumentSource argument;
};

// The commands of a write, in the order the link sends them.
std::vector<WriteStep> writePlan(LinkKind link, WriteSource source) {
    const WriteStep mode{Command::GetMode, ReplyUse::ModeQuery, ArgumentSource::None};
    const auto traced = [](Command command) {
        return WriteStep{command, ReplyUse::TracedOnly, ArgumentSource::Record};
    };
    const WriteStep clock{Command::SetTime, ReplyUse::Acknowledged, ArgumentSource::ClockString};
    if (link == LinkKind::Serial) {
        return {mode,
                traced(Command::SetTempPeriod),
                traced(Command::SetStartDelay),
                clock,
                traced(Command::SetHighTemp),
                traced(Command::SetLowTemp),
                traced(Command::KeyStopEnableSet),
                {Command::SetPdfPassword, ReplyUse::Acknowledged, ArgumentSource::Record}};
    }
    std::vector<WriteStep> plan{mode,
                                traced(Command::SetUnit),
                                traced(Command::SetTempPeriod),
                                traced(Command::SetStartDelay),
                                clock,
                                traced(Command::SetHighTemp),
                                traced(Command::SetLowTemp)};
    if (isHumidityModel(source.deviceMode)) {
        plan.push_back(traced(Command::SetHighHumi));
        plan.push_back(traced(Command::SetLowHumi));
    }
    plan.push_back(traced(Command::KeyStopEnableSet));
    plan.push_back(traced(Command::SetBootMode));
    if (hasTimedStart(source.record)) {
        plan.push_back({Command::SetBootTime, ReplyUse::Acknowledged, ArgumentSource::TimedStart});
    }
    plan.push_back(traced(Command::SetPdfPassword));
    plan.push_back({Command::DevReset, ReplyUse::TracedOnly, ArgumentSource::None});
    return plan;
}

// Why the command of `step` cannot go out with the record as it is, or no value when it can.
// Over HID a timed start needs a start time the logger can take, and every command must fit
// one output report.
std::optional<QString> unsendableStep(LinkKind link, const WriteStep& step,
                                      const SETTINGDATA& record) {
    QString text = commandText(step.command);
    if (step.argument == ArgumentSource::Record) {
        const std::optional<QString> fromRecord = recordCommandText(step.command, record);
        if (!fromRecord) {
            return QStringLiteral("no argument for %1").arg(commandBody(step.command));
        }
        text = *fromRecord;
    }
    if (step.argument == ArgumentSource::TimedStart && !isLoggerStartTime(record.startTime)) {
        return QStringLiteral("the start time \"%1\" is not a date and time the logger can take")
            .arg(record.startTime.toText());
    }
    if (link == LinkKind::Hid) {
        try {
            buildOutputReport(text);
        } catch (const HidCommandError& error) {
            return QStringLiteral("%1: %2").arg(commandBody(step.command),
                                                QString::fromUtf8(error.what()));
        }
    }
    return std::nullopt;
}

// How a write sequence that raised no failure ended.
enum class WriteEnd {
    Complete,
    NoClockString, // the user declined to retry the clock string
    Stopped,       // stopped on request before a command
};

// The steps of one write over an open link, with the link's waits.
class WriteSteps {
  public:
    // Each command sent is added to `sent`, also when the write fails after it.
    WriteSteps(LoggerExchange& exchange, CommandEnv env, WriteSource source,
               std::vector<Command>& sent)
        : exchange_(exchange), env_(env), source_(source), sent_(sent) {}

    // Sends every step of `plan` in order, asking before each whether to stop.
    WriteEnd run(const std::vector<WriteStep>& plan) {
        for (const WriteStep& step : plan) {
            if (env_.stopNow && env_.stopNow()) {
                return WriteEnd::Stopped;
            }
            const std::optional<QString> text = commandTextOf(step);
            if (!text) {
                return WriteEnd::NoClockString;
            }
            sent_.push_back(step.command);
            switch (step.reply) {
            case ReplyUse::ModeQuery:
                askMode();
                break;
            case ReplyUse::TracedOnly:
                sendTracedOnly(step.command, *text);
                break;
            case ReplyUse::Acknowledged:
                sendAcknowledged(step.command, *text);
                break;
            }
        }
        return WriteEnd::Complete;
    }

  private:
    bool hid() const { return exchange_.kind() == LinkKind::Hid; }

    // The text of the step's command, its argument built now; no value when the user declined
    // to retry the clock string.
    std::optional<QString> commandTextOf(const WriteStep& step) {
        switch (step.argument) {
        case ArgumentSource::None:
            return commandText(step.command);
        case ArgumentSource::Record:
            return textFromRecord(step.command);
        case ArgumentSource::ClockString:
            if (const std::optional<QString> clock = clockString()) {
                return commandText(step.command, *clock);
            }
            return std::nullopt;
        case ArgumentSource::TimedStart:
            // A second clock string, only for its zone part.
            if (const std::optional<QString> zoneSource = clockString()) {
                return commandText(step.command,
                                   timedStartString(source_.record.startTime, *zoneSource));
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // "GETMODE:", the first command of a write. Its value is cut and not used. Over serial the
    // one line is read at once and must be valid UTF-8.
    void askMode() {
        exchange_.send(Command::GetMode);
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

    // A command whose reply is only traced: looked at once kHidLookAfterCommand later over
    // HID, one line read kSerialTracedReplyWait later over serial. A reply that reports an error
    // fails the write; a missing one does not (the logger may be slow to answer).
    void sendTracedOnly(Command command, const QString& text) {
        exchange_.send(command, text);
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
        exchange_.send(command, text);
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

    // The clock string of this moment for the zone of the record; no value when the user
    // declined to try again.
    std::optional<QString> clockString() {
        return getTime2(source_.record.timezone, env_.clock, env_.dialogs, env_.trace);
    }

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
    std::vector<Command>& sent_;
};

// The outcome of a write, with how far it got.
CommandOutcome writeOutcome(CommandResult result, const QString& detail, std::vector<Command> sent,
                            const std::vector<WriteStep>& plan) {
    CommandOutcome outcome{result, detail};
    outcome.commandsSent = std::move(sent);
    for (const WriteStep& step : plan) {
        outcome.commandsPlanned.push_back(step.command);
    }
    return outcome;
}

CommandOutcome failWrite(CommandEnv env, CommandOutcome outcome) {
    env.trace.line(QStringLiteral("write failed: %1").arg(outcome.detail));
    env.dialogs.showError(getString("HINT"), getString("SAVE_DEVICE_ERROR"));
    env.link.closeComPort();
    return outcome;
}

// The user declined to retry the clock string: over HID the "Get Time Error!" box, over
// serial none; the link closed either way.
void endWithoutClockString(CommandEnv env, LinkKind link) {
    env.trace.line(QStringLiteral("write ended: no clock string"));
    if (link == LinkKind::Hid) {
        env.dialogs.showError(getString("HINT"), QStringLiteral("Get Time Error!"));
    }
    env.link.closeComPort();
}

// A write starts only with settings it can finish: a zone for the clock (the retry question
// comes now, before anything is sent) and every command sendable as the record stands. No
// value when the write can start; else how it ended, its box shown and the link closed.
std::optional<CommandOutcome> refuseUnfinishableWrite(CommandEnv env, LinkKind link,
                                                      WriteSource source,
                                                      const std::vector<WriteStep>& plan) {
    if (!isZoneIndex(source.record.timezone) &&
        !getTime2(source.record.timezone, env.clock, env.dialogs, env.trace)) {
        endWithoutClockString(env, link);
        return writeOutcome(CommandResult::InvalidInput,
                            QStringLiteral("the time zone \"%1\" is not one of the zone list's "
                                           "entries, so the clock cannot be set")
                                .arg(source.record.timezone.toText()),
                            {}, plan);
    }
    for (const WriteStep& step : plan) {
        if (const std::optional<QString> problem = unsendableStep(link, step, source.record)) {
            return failWrite(env, writeOutcome(CommandResult::InvalidInput, *problem, {}, plan));
        }
    }
    return std::nullopt;
}

} // namespace

CommandOutcome writeDevice(CommandEnv env, WriteSource source) {
    return withLoggerLink(env, NoLinkBox::Always,
                          [&](LinkKind link) { return runWriteSequence(env, link, source); });
}

CommandOutcome runWriteSequence(CommandEnv env, LinkKind link, WriteSource source) {
    // Hidden from the first line on, whenever the logger might echo it.
    env.trace.addSecret(source.record.pdfPassword.toText());
    const std::vector<WriteStep> plan = writePlan(link, source);
    if (std::optional<CommandOutcome> refused = refuseUnfinishableWrite(env, link, source, plan)) {
        return *refused;
    }
    WriteEnd end = WriteEnd::Complete;
    std::vector<Command> sent;
    if (const std::optional<QString> failure = failureOf([&] {
            LoggerExchange exchange(env.link, env.clock, env.trace);
            WriteSteps steps(exchange, env, source, sent);
            end = steps.run(plan);
        })) {
        return failWrite(env, writeOutcome(CommandResult::Failed, *failure, sent, plan));
    }
    if (end == WriteEnd::NoClockString) {
        endWithoutClockString(env, link);
        return writeOutcome(CommandResult::Declined, QStringLiteral("no clock string"), sent, plan);
    }
    if (end == WriteEnd::Stopped) {
        const QString stopped =
            QStringLiteral("stopped after %1 of %2 commands").arg(sent.size()).arg(plan.size());
        env.trace.line(QStringLiteral("write %1").arg(stopped));
        env.link.closeComPort();
        return writeOutcome(CommandResult::Interrupted, stopped, sent, plan);
    }
    env.trace.line(QStringLiteral("write complete"));
    if (link == LinkKind::Hid) {
        env.link.closeComPort();
        env.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
    } else {
        env.dialogs.showInfo(getString("HINT"), getString("SAVE_DEVICE_OK"));
        env.link.closeComPort();
    }
    return writeOutcome(CommandResult::Done, {}, sent, plan);
}
