// The fixed read sequences over HID and serial.
#include "commands/read_sequence.h"

#include "clocks/clock_strings.h"
#include "clocks/time_zone_lookup.h"
#include "commands/logger_link.h"
#include "commands/step_failure.h"
#include "link/connection_manager.h"
#include "link/link_timings.h"
#include "protocol/logger_exchange.h"
#include "protocol/reply_idioms.h"
#include "protocol/reply_values.h"
#include "protocol/setting_links.h"
#include "protocol/trace_masking.h"
#include "seams/clock.h"
#include "seams/trace.h"

using namespace std::chrono_literals;

namespace {

// What a step does with a value that should be a whole number and is not one.
enum class IfNotANumber { FailsTheRead, KeepsTheField };

// The steps of one read over an open link, with the link's waits.
class ReadSteps {
  public:
    ReadSteps(LoggerExchange& exchange, Clock& clock, Trace& trace)
        : exchange_(exchange), clock_(clock), trace_(trace) {}

    QDateTime now() const { return clock_.nowUtc(); }

    LinkKind link() const { return exchange_.kind(); }

    // Sends the command and takes its value with up to three replies. Over HID the first look
    // comes kHidLookAfterCommand after the command and each further look kHidReadRetryWait
    // after an empty one (or at once, as the setting's row says); over serial each reply is one
    // line.
    QString value(Command command, HidRetry retry = HidRetry::AfterWait) {
        const QDateTime sentAt = clock_.nowUtc();
        exchange_.send(command);
        const bool hid = link() == LinkKind::Hid;
        if (hid) {
            clock_.sleep(kHidLookAfterCommand);
        }
        const std::chrono::milliseconds retryWait =
            hid && retry == HidRetry::AfterWait ? kHidReadRetryWait : 0ms;
        const StepReply reply = readStepReply(
            replyRule(command, link()), [&] { return exchange_.takeReply(command); }, clock_,
            retryWait);
        if (reply.outcome == StepOutcome::Refused) {
            throw StepFailed(refusedEnding(command));
        }
        if (reply.outcome == StepOutcome::NoReply) {
            throw StepFailed(
                noReplyEnding(command, std::chrono::milliseconds(sentAt.msecsTo(clock_.nowUtc()))));
        }
        trace_.line(QStringLiteral("value: %1").arg(tracedValue(command, reply.value)));
        return reply.value;
    }

    // A value that must be a whole number. No value when it is not one and the step keeps its
    // field; a failed read when it is not one and the step cannot go on without it.
    std::optional<long long> wholeNumber(Command command, IfNotANumber ifNot, HidRetry retry) {
        const QString text = value(command, retry);
        const std::optional<long long> number = parseWholeNumber(text);
        if (number) {
            return number;
        }
        trace_.line(QStringLiteral("not a whole number: %1").arg(commandBody(command)));
        if (ifNot == IfNotANumber::FailsTheRead) {
            throw StepFailed(unusableReplyEnding(command, QStringLiteral("is not a whole number")));
        }
        return std::nullopt;
    }

    // The serial read's opening command: one line, traced, not examined.
    void openSerialRead() {
        exchange_.send(Command::CustomDataBegin);
        exchange_.takeRawLine(Command::CustomDataBegin);
    }

  private:
    LoggerExchange& exchange_;
    Clock& clock_;
    Trace& trace_;
};

// What the read puts on screen at once.
class ReadEvents {
  public:
    explicit ReadEvents(const CommandEnv& env) : progress_(env.readProgress) {}
    void tell(ReadEvent::Kind kind, const QString& text, const QDateTime& askedAt = {}) const {
        if (progress_) {
            progress_({kind, text, askedAt});
        }
    }

  private:
    const std::function<void(const ReadEvent&)>& progress_;
};

// Device ID, at once onto the screen, and the model prefix.
void readDeviceId(ReadSteps& steps, const ReadTarget& target, const ReadEvents& events) {
    const QString deviceId = steps.value(Command::GetSn);
    events.tell(ReadEvent::Kind::DeviceId, deviceId);
    target.deviceMode = modelPrefix(deviceId);
}

void readMinutes(ReadSteps& steps, const SettingRow& row, FieldValue& field, IfNotANumber ifNot) {
    if (const std::optional<long long> seconds =
            steps.wholeNumber(readCommandOf(row.setting), ifNot, row.exchange.hidRetry)) {
        field = secondsToMinutes(*seconds);
    }
}

// The logger's clock, at once onto the screen, and its zone: a code the table does not hold
// leaves the record without a zone, and the front end is told.
void readClock(ReadSteps& steps, const SettingRow& row, FieldValue& zoneField,
               const ReadEvents& events) {
    const QDateTime askedAt = steps.now();
    const QString reply = steps.value(readCommandOf(row.setting), row.exchange.hidRetry);
    events.tell(ReadEvent::Kind::DeviceTime, deviceTimeText(reply), askedAt);
    const QString zoneCode = splitClockReply(reply).zoneCode;
    const std::optional<int> zone = zoneIndexForCode(zoneCode);
    if (!zone) {
        events.tell(ReadEvent::Kind::UnknownZone, zoneCode);
    }
    zoneField = zone ? FieldValue(*zone) : FieldValue();
}

void readWholeNumber(ReadSteps& steps, const SettingRow& row, FieldValue& field,
                     IfNotANumber ifNot) {
    if (const std::optional<long long> number =
            steps.wholeNumber(readCommandOf(row.setting), ifNot, row.exchange.hidRetry)) {
        field = *number;
    }
}

// What `row`'s step does over `link` with a value that is not a whole number.
IfNotANumber ifNotANumber(const SettingRow& row, LinkKind link) {
    switch (row.exchange.ifNotANumber) {
    case NotANumber::KeepsTheField:
        return IfNotANumber::KeepsTheField;
    case NotANumber::KeepsTheFieldOverHid:
        return link == LinkKind::Hid ? IfNotANumber::KeepsTheField : IfNotANumber::FailsTheRead;
    case NotANumber::FailsTheRead:
        break;
    }
    return IfNotANumber::FailsTheRead;
}

// Reads `row`'s setting into the record, as its row says.
void readSetting(ReadSteps& steps, const SettingRow& row, const ReadTarget& target,
                 const ReadEvents& events) {
    const Command command = readCommandOf(row.setting);
    FieldValue& field = target.record.*row.field;
    const IfNotANumber ifNot = ifNotANumber(row, steps.link());
    switch (row.exchange.readValue) {
    case ReadValue::WholeNumber:
        readWholeNumber(steps, row, field, ifNot);
        return;
    case ReadValue::Minutes:
        readMinutes(steps, row, field, ifNot);
        return;
    case ReadValue::Clock:
        readClock(steps, row, field, events);
        return;
    case ReadValue::StartTime: {
        const QString startTime = startTimeEntryText(steps.value(command, row.exchange.hidRetry));
        events.tell(ReadEvent::Kind::StartTime, startTime);
        field = startTime;
        return;
    }
    case ReadValue::Text:
        field = steps.value(command, row.exchange.hidRetry);
        return;
    }
}

// The settings from the table's row `from` on that the read will ask for, as far as the
// replies so far tell.
int settingsStillToRead(LinkKind link, const ReadTarget& target, std::size_t from) {
    int count = 0;
    for (std::size_t index = from; index < kSettingTable.size(); ++index) {
        if (isReadOver(kSettingTable[index], link, target.deviceMode, target.record)) {
            ++count;
        }
    }
    return count;
}

// Before each command of a read: stops the read there when asked, and tells which command of
// how many it is.
class ReadPace {
  public:
    explicit ReadPace(const CommandEnv& env) : env_(env) {}

    // `remaining` counts this command and those still to come, as far as known now.
    void beforeCommand(int remaining) {
        if (env_.stopAsked()) {
            CommandOutcome stopped{.ending = Ending::Interrupted};
            stopped.detail = QStringLiteral("stopped after %1 commands of the read").arg(sent_);
            throw StepFailed(stopped);
        }
        ++sent_;
        env_.tellProgress(
            {.stage = CommandProgress::Stage::Step, .step = sent_, .steps = sent_ - 1 + remaining});
    }

  private:
    const CommandEnv& env_;
    int sent_ = 0;
};

// The read over the open link: over serial its opening command, then the device ID, then
// every setting the link brings from this logger, in the table's order.
void readSteps(ReadSteps& steps, const ReadTarget& target, const ReadEvents& events,
               ReadPace& pace) {
    const LinkKind link = steps.link();
    // Until the device ID comes, the total counts the settings of the last read's model.
    const int beforeId = 1 + settingsStillToRead(link, target, 0);
    if (link == LinkKind::Serial) {
        pace.beforeCommand(1 + beforeId);
        steps.openSerialRead();
    }
    pace.beforeCommand(beforeId);
    readDeviceId(steps, target, events);
    for (std::size_t index = 0; index < kSettingTable.size(); ++index) {
        const SettingRow& row = kSettingTable[index];
        // The model and the start mode as read so far decide the humidity and start time.
        if (isReadOver(row, link, target.deviceMode, target.record)) {
            pace.beforeCommand(settingsStillToRead(link, target, index));
            readSetting(steps, row, target, events);
        }
    }
}

} // namespace

CommandOutcome readDevice(CommandEnv env, ReadTarget target) {
    return withLoggerLink(env, [&](LinkKind link) { return runReadSequence(env, link, target); });
}

CommandOutcome runReadSequence(CommandEnv env, LinkKind link, ReadTarget target) {
    const ReadEvents events(env);
    std::optional<CommandOutcome> failure = failureOf([&] {
        LoggerExchange exchange(env.link, env.clock, env.trace);
        ReadSteps steps(exchange, env.clock, env.trace);
        ReadPace pace(env);
        readSteps(steps, target, events, pace);
    });
    if (failure) {
        failure->link = link;
        return endCommand(env, *failure);
    }
    env.trace.line(QStringLiteral("read complete"));
    return endCommand(env, CommandOutcome{.ending = Ending::Done, .link = link});
}

CommandOutcome readDeviceIdentity(CommandEnv env, QString& deviceId) {
    return withLoggerLink(env, [&](LinkKind link) {
        std::optional<CommandOutcome> failure = failureOf([&] {
            LoggerExchange exchange(env.link, env.clock, env.trace);
            ReadSteps steps(exchange, env.clock, env.trace);
            if (link == LinkKind::Serial) {
                steps.openSerialRead();
            }
            deviceId = steps.value(Command::GetSn);
        });
        CommandOutcome outcome = failure.value_or(CommandOutcome{});
        outcome.link = link;
        return endCommand(env, outcome);
    });
}
