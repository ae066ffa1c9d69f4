/*
 * Each command goes through receive(), which records it, finds its knobs, has answerCommand act on
 * the state and schedules the reply bytes on the virtual clock. The bytes reach the link only when
 * a wait moves time past their due moment. Links are held weakly, so a reply to a port that no
 * longer exists is dropped. Knobs are read when a command arrives, so a fault has to be set before
 * the command it should affect.
 */
#include "sim/simulated_logger.h"

#include "sim/logger_command_set.h"

#include <algorithm>

namespace {

// "AT+GETSN:" becomes "GETSN:", the form in which knobs are keyed; a text without the prefix
// passes through unchanged.
QString bodyOf(const QString& command) {
    return command.startsWith(QStringLiteral("AT+")) ? command.mid(3) : command;
}

} // namespace

SimulatedLogger::SimulatedLogger(VirtualClock& clock, LoggerState state)
    : clock_(clock), state_(std::move(state)) {}

QString SimulatedLogger::clockString() const {
    return loggerClockString(state_, clock_.nowUtc());
}

// Keeps an offset rather than a time, so the logger's clock goes on running. The fields are
// relabelled as UTC to compare them as they stand: 08:07:08 set while the virtual clock shows
// 06:07:08 UTC gives 7200 seconds, whatever zone `localTime` carries.
void SimulatedLogger::setClock(const QDateTime& localTime, const QString& zoneCode) {
    const QDateTime fields(localTime.date(), localTime.time(), Qt::UTC);
    state_.clockOffsetSeconds = clock_.nowUtc().secsTo(fields);
    state_.zoneCode = zoneCode;
}

void SimulatedLogger::noReplyTo(const QString& name) {
    // The first knob for a name creates its entry with defaults; further knobs for the same name
    // add to it.
    knobs_[name].silent = true;
}

void SimulatedLogger::whenReceived(const QString& name, std::function<void()> action) {
    knobs_[name].whenReceived = std::move(action);
}

void SimulatedLogger::delayReplyTo(const QString& name, std::chrono::milliseconds delay) {
    knobs_[name].delay = delay;
}

void SimulatedLogger::replyTo(const QString& name, std::vector<QByteArray> replies,
                              std::chrono::milliseconds spacing) {
    knobs_[name].replies = std::move(replies);
    knobs_[name].spacing = spacing;
}

void SimulatedLogger::replyWithValue(const QString& name, QByteArray value) {
    knobs_[name].value = std::move(value);
}

void SimulatedLogger::vanishOn(const QString& name) {
    knobs_[name].vanish = true;
}

void SimulatedLogger::errorReplyTo(const QString& name, QByteArray word) {
    // The name brings its own colon: "SETTIME:" with "ERR" gives "AT+SETTIME:ERR;".
    knobs_[name].error = "AT+" + name.toUtf8() + word + ";";
}

void SimulatedLogger::ignore(const QString& name) {
    knobs_[name].ignored = true;
}

void SimulatedLogger::passwordEchoTo(const QString& name) {
    knobs_[name].echoPassword = true;
}

void SimulatedLogger::chatter(QByteArray bytes, std::chrono::milliseconds every) {
    startChatter(std::make_shared<Chatter>(Chatter{std::move(bytes), every, true}));
}

void SimulatedLogger::sendEndlessLine(std::chrono::milliseconds every) {
    startChatter(std::make_shared<Chatter>(Chatter{QByteArrayLiteral("0123456789"), every, false}));
}

void SimulatedLogger::stopChattering() {
    if (chatter_) {
        // The pending clock events hold their own reference to the chatter, so dropping ours would
        // not end them; they see this flag when they next run.
        chatter_->stopped = true;
        chatter_.reset();
    }
}

void SimulatedLogger::clearFaults() {
    knobs_.clear();
    stopChattering();
}

void SimulatedLogger::startChatter(std::shared_ptr<Chatter> chatter) {
    // The old chatter is stopped first, so a link is not fed by two at once.
    stopChattering();
    chatter_ = std::move(chatter);
    for (const std::weak_ptr<ReplySink>& link : links_) {
        chatterOn(clock_, chatter_, link);
    }
}

// Sends once and then schedules itself again, giving one chain of events per link. With `every` at
// 10 ms the bytes come at 10, 20, 30 ms after the start.
void SimulatedLogger::chatterOn(VirtualClock& clock, std::shared_ptr<const Chatter> chatter,
                                std::weak_ptr<ReplySink> link) {
    // An interval of 0 would put the next event at the current time again, and the clock's advance
    // would never get past it.
    const std::chrono::milliseconds every = std::max(chatter->every, std::chrono::milliseconds{1});
    clock.schedule(every, [&clock, chatter, link] {
        const std::shared_ptr<ReplySink> open = link.lock();
        // Not rescheduling is what ends the chain, so a closed or unplugged link costs one last
        // event at most.
        if (chatter->stopped || !open || !open->alive()) {
            return;
        }
        if (chatter->asLine) {
            open->deliver(chatter->bytes);
        } else {
            open->deliverBytes(chatter->bytes);
        }
        chatterOn(clock, chatter, link);
    });
}

void SimulatedLogger::sendUnprompted(const QByteArray& reply) {
    for (const std::weak_ptr<ReplySink>& link : links_) {
        if (const std::shared_ptr<ReplySink> open = link.lock()) {
            open->deliver(reply);
        }
    }
}

// Links are forgotten as well as told, so plugging in again does not revive them; a port must be
// opened anew to be linked.
void SimulatedLogger::unplug() {
    present_ = false;
    for (const std::weak_ptr<ReplySink>& link : links_) {
        if (const std::shared_ptr<ReplySink> open = link.lock()) {
            open->vanish();
        }
    }
    links_.clear();
}

void SimulatedLogger::linkOpened(std::weak_ptr<ReplySink> link) {
    // Ports that no longer exist are dropped here, which keeps the list from growing with each
    // reopening.
    std::erase_if(links_, [](const std::weak_ptr<ReplySink>& old) { return old.expired(); });
    if (chatter_) {
        chatterOn(clock_, chatter_, link);
    }
    links_.push_back(std::move(link));
}

// The order matters: the text is recorded even when unplugged, the action runs before the state
// changes, and a vanishing logger leaves before the command can act on the state.
void SimulatedLogger::receive(const QString& command, std::weak_ptr<ReplySink> link) {
    received_.append(command);
    if (!present_) {
        return;
    }
    const QString body = bodyOf(command);
    const Knobs* knobs = knobsFor(body);
    if (knobs && knobs->whenReceived) {
        knobs->whenReceived();
    }
    if (knobs && knobs->vanish) {
        unplug();
        return;
    }
    // Worked out before the silent check, so a command that gets no answer still changes the
    // state.
    const std::vector<QByteArray> replies = repliesFor(body, knobs);
    if (knobs && knobs->silent) {
        return;
    }
    // With the defaults, three replies fall due 5, 155 and 305 ms after the command.
    std::chrono::milliseconds due = knobs && knobs->delay ? *knobs->delay : kDefaultReplyDelay;
    const std::chrono::milliseconds spacing = knobs ? knobs->spacing : kDefaultReplySpacing;
    for (const QByteArray& reply : replies) {
        sendLater(due, reply, link);
        due += spacing;
    }
}

// For a body starting "SETMULTID:BootTime:", knobs under that name win over those under
// "SETMULTID:", and the two are not merged. The result points into the map: adding other names
// leaves it valid, removing the entry does not.
const SimulatedLogger::Knobs* SimulatedLogger::knobsFor(const QString& body) const {
    const Knobs* best = nullptr;
    // Starting below zero lets an empty name, of length 0, match each command that has no closer
    // match.
    qsizetype bestLength = -1;
    for (const auto& [name, knobs] : knobs_) {
        if (body.startsWith(name) && name.size() > bestLength) {
            best = &knobs;
            bestLength = name.size();
        }
    }
    return best;
}

// When several knobs are set for a name, the first that applies decides: error, password echo,
// replacement replies, then replacement value.
std::vector<QByteArray> SimulatedLogger::repliesFor(const QString& body, const Knobs* knobs) {
    if (knobs && knobs->error) {
        return {*knobs->error}; // refused: the state stays as it is
    }
    // The command acts on the state even when a knob replaces or withholds its reply, unless
    // it is ignored.
    LoggerState ignoredState = state_;
    // An ignored command runs on a copy, so its reply reads as if it had been carried out while
    // the real state stays put.
    LoggerReply reply =
        answerCommand(knobs && knobs->ignored ? ignoredState : state_, body, clock_.nowUtc());
    // The password is read after the command has run, so a change it made to the password shows in
    // the echo.
    if (knobs && knobs->echoPassword) {
        return {"AT+GETPDFPWD:" + state_.pdfPassword.toUtf8() + ";"};
    }
    if (knobs && knobs->replies) {
        return *knobs->replies;
    }
    if (knobs && knobs->value) {
        reply.value = *knobs->value;
    }
    return {reply.joined()};
}

// Replies due at the same moment go out in the order they were scheduled.
void SimulatedLogger::sendLater(std::chrono::milliseconds delay, const QByteArray& reply,
                                const std::weak_ptr<ReplySink>& link) {
    clock_.schedule(delay, [link, reply] {
        if (const std::shared_ptr<ReplySink> open = link.lock()) {
            open->deliver(reply);
        }
    });
}
