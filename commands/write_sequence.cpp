// The fixed write sequences over HID and serial.
#include "commands/write_sequence.h"

#include "clocks/clock_strings.h"
#include "commands/change_recording.h"
#include "commands/clock_prompt.h"
#include "commands/logger_link.h"
#include "commands/step_failure.h"
#include "link/connection_manager.h"
#include "link/hid_framing.h"
#include "link/link_timings.h"
#include "protocol/logger_exchange.h"
#include "protocol/password_policy.h"
#include "protocol/reply_idioms.h"
#include "protocol/reply_values.h"
#include "protocol/reply_verdict.h"
#include "protocol/serial_decoding.h"
#include "protocol/setting_links.h"
#include "seams/clock.h"
#include "seams/trace.h"
#include "settings/setting_table.h"

#include <vector>

namespace {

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

// The step that writes `row`'s setting over `link`, as its row says.
WriteStep writeStepOf(const SettingRow& row, LinkKind link) {
    const Command command = writeCommandOf(row.setting);
    const auto reply = [&] {
        switch (row.exchange.answer) {
        case WriteAnswer::Acknowledged:
            return ReplyUse::Acknowledged;
        case WriteAnswer::AcknowledgedOverSerial:
            return link == LinkKind::Serial ? ReplyUse::Acknowledged : ReplyUse::TracedOnly;
        case WriteAnswer::TracedOnly:
            break;
        }
        return ReplyUse::TracedOnly;
    }();
    switch (row.exchange.argument) {
    case WriteArgument::ClockString:
        return {command, reply, ArgumentSource::ClockString};
    case WriteArgument::TimedStart:
        return {command, reply, ArgumentSource::TimedStart};
    case WriteArgument::RecordValue:
    case WriteArgument::RecordSeconds:
        break;
    }
    return {command, reply, ArgumentSource::Record};
}

// The commands of a write, in the order the link sends them: the mode query, every setting
// the link carries to this logger, and over HID the reset.
std::vector<WriteStep> writePlan(LinkKind link, WriteSource source) {
    std::vector<WriteStep> plan{{Command::GetMode, ReplyUse::ModeQuery, ArgumentSource::None}};
    for (const SettingRow& row : kSettingTable) {
        if (isWrittenOver(row, link, source.deviceMode, source.record)) {
            plan.push_back(writeStepOf(row, link));
        }
    }
    if (link == LinkKind::Hid) {
        plan.push_back({Command::DevReset, ReplyUse::TracedOnly, ArgumentSource::None});
    }
    return plan;
}

// The setting a write command carries, by its key and in words.
QString fieldSentBy(Command command) {
    const SettingRow* row = settingWrittenBy(command);
    return row ? row->key.toString() : QString();
}
QString settingName(Command command) {
    const SettingRow* row = settingWrittenBy(command);
    return row ? row->name.toString() : commandBody(command);
}

// Why the command of `step` cannot go out with the record as it is, or no value when it can.
// Over HID a timed start needs a start time the logger can take, and every command must fit
// one output report.
std::optional<CommandOutcome> unsendableStep(LinkKind link, const WriteStep& step,
                                             const SETTINGDATA& record) {
    const QString field = fieldSentBy(step.command);
    QString text = commandText(step.command);
    if (step.argument == ArgumentSource::Record) {
        const std::optional<QString> fromRecord = recordCommandText(step.command, record);
        if (!fromRecord) {
            return invalidInputEnding(field,
                                      QStringLiteral("the %1 is not a whole number of minutes")
                                          .arg(settingName(step.command)));
        }
        text = *fromRecord;
    }
    if (step.argument == ArgumentSource::TimedStart &&
        !isLoggerStartTime(record.*settingWrittenBy(step.command)->field)) {
        return invalidInputEnding(
            field, QStringLiteral("the start time \"%1\" is not a date and time the logger can "
                                  "take")
                       .arg((record.*settingWrittenBy(step.command)->field).toText()));
    }
    if (link == LinkKind::Hid) {
        try {
            buildOutputReport(text);
        } catch (const HidCommandError& error) {
            return invalidInputEnding(
                field, QStringLiteral("the %1 cannot be sent: %2")
                           .arg(settingName(step.command), QString::fromUtf8(error.what())));
        }
    }
    return std::nullopt;
}

// How a write sequence that raised no failure ended.
enum class WriteEnd {
    Complete,
    Stopped, // stopped on request before a command
};

// The steps of one write over an open link, with the link's waits.
class WriteSteps {
  public:
    // Each command sent is added to `sent`, and its text to `texts`, also when the write fails
    // after it.
    WriteSteps(LoggerExchange& exchange, CommandEnv env, WriteSource source,
               std::vector<Command>& sent, QStringList& texts)
        : exchange_(exchange), env_(env), source_(source), sent_(sent), texts_(texts) {}

    // Sends every step of `plan` in order, asking before each whether to stop and telling
    // which step it is.
    WriteEnd run(const std::vector<WriteStep>& plan) {
        const int steps = static_cast<int>(plan.size());
        for (const WriteStep& step : plan) {
            if (env_.stopAsked()) {
                return WriteEnd::Stopped;
            }
            env_.tellProgress({.stage = CommandProgress::Stage::Step,
                               .step = static_cast<int>(sent_.size()) + 1,
                               .steps = steps});
            const QString text = commandTextOf(step);
            sent_.push_back(step.command);
            texts_.append(text);
            switch (step.reply) {
            case ReplyUse::ModeQuery:
                askMode();
                break;
            case ReplyUse::TracedOnly:
                sendTracedOnly(step.command, text);
                break;
            case ReplyUse::Acknowledged:
                sendAcknowledged(step.command, text);
                break;
            }
        }
        return WriteEnd::Complete;
    }

  private:
    bool hid() const { return exchange_.kind() == LinkKind::Hid; }

    // The text of the step's command, its argument built now.
    QString commandTextOf(const WriteStep& step) {
        switch (step.argument) {
        case ArgumentSource::None:
            break;
        case ArgumentSource::Record:
            return textFromRecord(step.command);
        case ArgumentSource::ClockString:
            return commandText(step.command, clockString(step.command));
        case ArgumentSource::TimedStart:
            // A second clock string, only for its zone part.
            return commandText(
                step.command,
                timedStartString(source_.record.*settingWrittenBy(step.command)->field,
                                 clockString(step.command)));
        }
        return commandText(step.command);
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
                throw StepFailed(
                    unusableReplyEnding(Command::GetMode, QStringLiteral("is not valid UTF-8")));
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
        const QDateTime sentAt = env_.clock.nowUtc();
        exchange_.send(command, text);
        const TakeReply takeReply = [&] { return exchange_.takeReply(command); };
        const JudgeReply judge = [&](Command own, const QString& reply) {
            return exchange_.verdictOn(own, reply);
        };
        AckOutcome outcome = AckOutcome::NoReply;
        if (hid()) {
            env_.clock.sleep(kHidLookAfterCommand);
            outcome = waitForOkHid(command, takeReply, env_.clock, judge);
        } else {
            outcome = waitForOkSerial(command, takeReply, env_.clock, judge);
        }
        if (outcome == AckOutcome::Refused) {
            throw StepFailed(refusedEnding(command));
        }
        if (outcome != AckOutcome::Acknowledged) {
            throw StepFailed(noReplyEnding(
                command, std::chrono::milliseconds(sentAt.msecsTo(env_.clock.nowUtc()))));
        }
    }

    // The clock string of this moment for the zone of the record (checked before the write
    // began).
    QString clockString(Command command) {
        const std::optional<QString> clock =
            clockStringNow(source_.record.timezone, env_.clock, env_.trace);
        if (!clock) {
            throw StepFailed(invalidInputEnding(fieldSentBy(command),
                                                QStringLiteral("no clock string for the zone")));
        }
        return *clock;
    }

    void failOnRefusal(Command command, const QString& reply) const {
        if (judgeReply(command, reply) == ReplyVerdict::Refused) {
            throw StepFailed(refusedEnding(command));
        }
    }

    QString textFromRecord(Command command) const {
        const std::optional<QString> text = recordCommandText(command, source_.record);
        if (!text) {
            throw StepFailed(
                invalidInputEnding(fieldSentBy(command),
                                   QStringLiteral("no argument for %1").arg(commandBody(command))));
        }
        return *text;
    }

    LoggerExchange& exchange_;
    CommandEnv env_;
    WriteSource source_;
    std::vector<Command>& sent_;
    QStringList& texts_;
};

// The outcome of a write, with its link and how far it got.
CommandOutcome writeOutcome(CommandOutcome outcome, LinkKind link, std::vector<Command> sent,
                            const std::vector<WriteStep>& plan) {
    outcome.link = link;
    outcome.commandsSent = std::move(sent);
    for (const WriteStep& step : plan) {
        outcome.commandsPlanned.push_back(step.command);
    }
    return outcome;
}

// A write starts only with settings it can finish: a zone for the clock (the retry question
// comes now, before anything is sent) and every command sendable as the record stands. No
// value when the write can start; else its ending.
std::optional<CommandOutcome> refuseUnfinishableWrite(CommandEnv env, LinkKind link,
                                                      WriteSource source,
                                                      const std::vector<WriteStep>& plan) {
    if (!isZoneIndex(source.record.timezone) &&
        !getTime2(source.record.timezone, env.clock, env.retryClockString, env.trace)) {
        CommandOutcome declined{.ending = Ending::Declined};
        declined.field = settingRow(LoggerSetting::Clock).key.toString();
        declined.detail = QStringLiteral("the time zone \"%1\" is not one of the zone list's "
                                         "entries, so the clock cannot be set")
                              .arg(source.record.timezone.toText());
        return declined;
    }
    for (const WriteStep& step : plan) {
        if (std::optional<CommandOutcome> problem = unsendableStep(link, step, source.record)) {
            return *problem;
        }
    }
    return std::nullopt;
}

} // namespace

CommandOutcome writeDevice(CommandEnv env, WriteSource source) {
    return withLoggerLink(env, [&](LinkKind link) { return runWriteSequence(env, link, source); });
}

CommandOutcome runWriteSequence(CommandEnv env, LinkKind link, WriteSource source) {
    // Hidden from the first line on, whenever the logger might echo it.
    hidePasswordOf(source.record, env.trace);
    const std::vector<WriteStep> plan = writePlan(link, source);
    std::vector<Command> sent;
    QStringList texts;
    // The audit record is ended before the ending is told.
    const auto finish = [&](const CommandOutcome& outcome, EndOrder order) {
        return endChangingCommand(env, writeOutcome(outcome, link, sent, plan), texts, order);
    };
    if (std::optional<CommandOutcome> unrecorded = refuseUnrecordedChange(env, link)) {
        return endCommand(env, writeOutcome(*unrecorded, link, {}, plan));
    }
    if (std::optional<CommandOutcome> refused = refuseUnfinishableWrite(env, link, source, plan)) {
        return finish(*refused, EndOrder::TellThenClose);
    }
    WriteEnd end = WriteEnd::Complete;
    if (std::optional<CommandOutcome> failure = failureOf([&] {
            LoggerExchange exchange(env.link, env.clock, env.trace);
            WriteSteps steps(exchange, env, source, sent, texts);
            end = steps.run(plan);
        })) {
        return finish(*failure, EndOrder::TellThenClose);
    }
    if (end == WriteEnd::Stopped) {
        CommandOutcome stopped{.ending = Ending::Interrupted};
        stopped.detail =
            QStringLiteral("stopped after %1 of %2 commands").arg(sent.size()).arg(plan.size());
        return finish(stopped, EndOrder::TellThenClose);
    }
    env.trace.line(QStringLiteral("write complete"));
    // Over HID the link closes before the ending is told, over serial after.
    return finish({}, link == LinkKind::Hid ? EndOrder::CloseThenTell : EndOrder::TellThenClose);
}
