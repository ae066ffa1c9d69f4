#pragma once

#include "sim/logger_state.h"
#include "sim/reply_sink.h"
#include "sim/virtual_clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A model of one logger. It answers every AT command from its own state, over HID as input
// reports and over serial as lines, and records every command text it receives. Replies go
// out through the virtual clock: a reply is due a few milliseconds of virtual time after its
// command, so the protocol's fixed waits see it deterministically.
//
// Fault knobs are keyed by command name, the text after "AT+" up to the name's last ":"
// ("GETSN:", "SETMULTID:BootTime:", "SETMODE:"); the knobs set for a name apply to every
// command whose body starts with it, and only those of the longest matching name apply.
class SimulatedLogger {
  public:
    // How long after each command its reply comes, unless a knob says otherwise.
    static constexpr std::chrono::milliseconds kDefaultReplyDelay{5};
    static constexpr std::chrono::milliseconds kDefaultReplySpacing{150};

    explicit SimulatedLogger(VirtualClock& clock, LoggerState state = {});

    LoggerState& state() { return state_; }
    const LoggerState& state() const { return state_; }

    // The logger's clock now, "YYYYMMDDhhmmssTZ:<zone code>"; it runs with virtual time.
    QString clockString() const;
    // Sets the logger's clock to `localTime` (its date and time fields are taken as they are).
    void setClock(const QDateTime& localTime, const QString& zoneCode);

    // Every command text received, in order, "AT+" included, however the logger answered.
    QStringList receivedCommands() const { return received_; }
    void clearReceivedCommands() { received_.clear(); }

    // --- Fault knobs ---
    // The command is taken but never answered.
    void noReplyTo(const QString& name);
    // The reply comes after `delay` instead.
    void delayReplyTo(const QString& name, std::chrono::milliseconds delay);
    // These replies are sent instead of the normal one, the first after the reply delay and
    // each further one `spacing` later; each is one input report or one serial burst. This
    // gives a reply without "OK", bytes that are not UTF-8, or several lines.
    void replyTo(const QString& name, std::vector<QByteArray> replies,
                 std::chrono::milliseconds spacing = kDefaultReplySpacing);
    // The normal reply form with this value in place of the real one ("AT+GETSN:" + value +
    // ";"), for a value that is not a number or not UTF-8.
    void replyWithValue(const QString& name, QByteArray value);
    // The logger is unplugged as soon as it receives this command, before it answers.
    void vanishOn(const QString& name);
    // The logger refuses the command: it does not carry it out and replies "AT+<name>" +
    // `word` + ";" on both links ("AT+SETTIME:ERR;"), after the usual reply delay (or the
    // delay a knob sets for the name).
    void errorReplyTo(const QString& name, QByteArray word = QByteArrayLiteral("ERR"));
    // The logger answers the command as usual ("AT+SETTIME:OK;") but does not carry it out: its
    // state stays as it was (a logger that keeps its old clock).
    void ignore(const QString& name);
    // The logger carries the command out but replies with an echo of its PDF password,
    // "AT+GETPDFPWD:<password>;", as a logger does that sends its password reply late.
    void passwordEchoTo(const QString& name);
    // From now until stopChattering or clearFaults, every open link and every link opened
    // later gets `bytes` every `every`, besides the replies: on serial a line ending as
    // the logger's replies end, on HID an input report (a port that keeps talking).
    void chatter(QByteArray bytes, std::chrono::milliseconds every);
    // From now on each open serial link and each one opened later gets ten bytes without a
    // line end every `every`: a line that never ends.
    void sendEndlessLine(std::chrono::milliseconds every = std::chrono::milliseconds{1});
    void stopChattering();
    // Runs `action` each time the logger receives the command, before it answers (a test's
    // way to act at a given point of a sequence, such as a signal to the program).
    void whenReceived(const QString& name, std::function<void()> action);
    void clearFaults();

    // Serial replies end with this (nothing by default, so a reply line ends when the port's
    // read time-out passes; "\r\n" gives lines with a carriage return and a line feed).
    void setSerialLineEnd(QByteArray lineEnd) { serialLineEnd_ = std::move(lineEnd); }
    QByteArray serialLineEnd() const { return serialLineEnd_; }

    // Sends a reply nobody asked for, now, on every open link.
    void sendUnprompted(const QByteArray& reply);

    // Unplugged, the logger is no longer listed, its open links die and pending replies are
    // lost; plugged in again, it can be found and opened anew.
    bool present() const { return present_.load(); }
    void unplug();
    void plug() { present_ = true; }

    // --- The link side, used by the simulated ports ---
    void linkOpened(std::weak_ptr<ReplySink> link);
    void receive(const QString& command, std::weak_ptr<ReplySink> link);

  private:
    // The knobs set for one command name.
    struct Knobs {
        bool silent = false;
        bool vanish = false;
        bool echoPassword = false;
        bool ignored = false;
        std::optional<QByteArray> error; // the whole error reply
        std::optional<std::chrono::milliseconds> delay;
        std::optional<std::vector<QByteArray>> replies;
        std::chrono::milliseconds spacing = kDefaultReplySpacing;
        std::optional<QByteArray> value;
        std::function<void()> whenReceived;
    };

    const Knobs* knobsFor(const QString& body) const;
    std::vector<QByteArray> repliesFor(const QString& body, const Knobs* knobs);
    void sendLater(std::chrono::milliseconds delay, const QByteArray& reply,
                   const std::weak_ptr<ReplySink>& link);

    // What a chattering logger keeps sending (shared with the clock events that send it).
    struct Chatter {
        QByteArray bytes;
        std::chrono::milliseconds every;
        bool asLine; // with the serial line end, or the bytes alone
        bool stopped = false;
    };
    void startChatter(std::shared_ptr<Chatter> chatter);
    static void chatterOn(VirtualClock& clock, std::shared_ptr<const Chatter> chatter,
                          std::weak_ptr<ReplySink> link);

    VirtualClock& clock_;
    LoggerState state_;
    QStringList received_;
    std::atomic<bool> present_{true};
    std::vector<std::weak_ptr<ReplySink>> links_;

    std::map<QString, Knobs> knobs_;
    QByteArray serialLineEnd_;
    std::shared_ptr<Chatter> chatter_;
};
