#include "sim/simulated_logger.h"

#include "sim/logger_command_set.h"

namespace {

const QString& nameOf(const QString& name) {
    return name;
}

template <typename Value> const QString& nameOf(const std::pair<const QString, Value>& entry) {
    return entry.first;
}

// The knob whose name is the longest one that the body starts with.
template <typename Knobs> auto findKnob(const Knobs& knobs, const QString& body) {
    auto best = knobs.end();
    for (auto it = knobs.begin(); it != knobs.end(); ++it) {
        const QString& name = nameOf(*it);
        if (body.startsWith(name) && (best == knobs.end() || name.size() > nameOf(*best).size())) {
            best = it;
        }
    }
    return best;
}

QString bodyOf(const QString& command) {
    return command.startsWith(QStringLiteral("AT+")) ? command.mid(3) : command;
}

} // namespace

SimulatedLogger::SimulatedLogger(VirtualClock& clock, LoggerState state)
    : clock_(clock), state_(std::move(state)) {}

QString SimulatedLogger::clockString() const {
    return loggerClockString(state_, clock_.nowUtc());
}

void SimulatedLogger::setClock(const QDateTime& localTime, const QString& zoneCode) {
    const QDateTime fields(localTime.date(), localTime.time(), Qt::UTC);
    state_.clockOffsetSeconds = clock_.nowUtc().secsTo(fields);
    state_.zoneCode = zoneCode;
}

void SimulatedLogger::noReplyTo(const QString& name) {
    silent_.insert(name);
}

void SimulatedLogger::delayReplyTo(const QString& name, std::chrono::milliseconds delay) {
    delays_[name] = delay;
}

void SimulatedLogger::replyTo(const QString& name, std::vector<QByteArray> replies,
                              std::chrono::milliseconds spacing) {
    scripted_[name] = {std::move(replies), spacing};
}

void SimulatedLogger::replyWithValue(const QString& name, QByteArray value) {
    values_[name] = std::move(value);
}

void SimulatedLogger::vanishOn(const QString& name) {
    vanishing_.insert(name);
}

void SimulatedLogger::clearFaults() {
    silent_.clear();
    delays_.clear();
    scripted_.clear();
    values_.clear();
    vanishing_.clear();
}

void SimulatedLogger::sendUnprompted(const QByteArray& reply) {
    for (const std::weak_ptr<ReplySink>& link : links_) {
        if (const std::shared_ptr<ReplySink> open = link.lock()) {
            open->deliver(reply);
        }
    }
}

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
    std::erase_if(links_, [](const std::weak_ptr<ReplySink>& old) { return old.expired(); });
    links_.push_back(std::move(link));
}

void SimulatedLogger::receive(const QString& command, std::weak_ptr<ReplySink> link) {
    received_.append(command);
    if (!present_) {
        return;
    }
    const QString body = bodyOf(command);
    if (findKnob(vanishing_, body) != vanishing_.end()) {
        unplug();
        return;
    }
    const std::vector<QByteArray> replies = repliesFor(body);
    if (findKnob(silent_, body) != silent_.end()) {
        return;
    }
    const auto delay = findKnob(delays_, body);
    const auto scripted = findKnob(scripted_, body);
    std::chrono::milliseconds due = delay != delays_.end() ? delay->second : replyDelay_;
    const auto spacing =
        scripted != scripted_.end() ? scripted->second.spacing : kDefaultReplySpacing;
    for (const QByteArray& reply : replies) {
        sendLater(due, reply, link);
        due += spacing;
    }
}

std::vector<QByteArray> SimulatedLogger::repliesFor(const QString& body) {
    // The command acts on the state even when a knob replaces or withholds its reply.
    LoggerReply reply = answerCommand(state_, body, clock_.nowUtc());
    if (const auto scripted = findKnob(scripted_, body); scripted != scripted_.end()) {
        return scripted->second.replies;
    }
    if (const auto value = findKnob(values_, body); value != values_.end()) {
        reply.value = value->second;
    }
    return {reply.joined()};
}

void SimulatedLogger::sendLater(std::chrono::milliseconds delay, const QByteArray& reply,
                                const std::weak_ptr<ReplySink>& link) {
    clock_.schedule(delay, [link, reply] {
        if (const std::shared_ptr<ReplySink> open = link.lock()) {
            open->deliver(reply);
        }
    });
}
