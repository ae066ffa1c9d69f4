#pragma once

#include "link/link_error.h"
#include "link/link_kind.h"
#include "protocol/at_commands.h"
#include "protocol/reply_ledger.h"
#include "protocol/reply_verdict.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;
class ConnectionManager;
class Trace;

// Sends commands over the link that the connection manager has open and takes their replies,
// tracing each command and reply without ever showing the PDF password. The password itself
// is handed to the trace as a secret (Trace::addSecret) as soon as it is known: when the
// password command is sent, and when a reply to the password query is taken, so that any
// later line that holds it (a late echo, a report nobody asked for) shows it hidden.
//
// It keeps account of the replies (ReplyLedger): each command sent owes one reply for as long
// as the link's longest step waits for one (kHidReplyOwedFor, kSerialReplyOwedFor), and a
// reply that comes while an earlier command still owes one is that earlier command's. Such a
// reply never reaches the later command's step: it is traced as the earlier command's
// ("reply to earlier SETTEMPPERIOD:: OK") and judged as its reply, and a refusal there raises
// CommandRefused for the earlier command.
//
// Failures follow the link layer (link_error.h): every one raises a LinkError, besides
// CommandRefused. The constructor raises LinkFailure when no link is open; `send` raises
// HidCommandError or LinkFailure; `takeRawLine` raises LinkFailure over HID. A reply that did
// not come is the empty text.
class LoggerExchange {
  public:
    LoggerExchange(ConnectionManager& link, Clock& clock, Trace& trace);

    LinkKind kind() const { return kind_; }

    // HID: the whole text in one output report (raises HidCommandError for a text that cannot
    // be framed, LinkFailure when the platform refuses the report). Serial: the text as UTF-8 in
    // one write, no line end (raises LinkFailure when the port does not take it). The argument
    // of the password command becomes a secret of the trace before the text is traced.
    // `command` is the command `text` carries; it owes a reply from now on.
    void send(Command command, const QString& text);
    // A command without argument.
    void send(Command command) { send(command, commandText(command)); }

    // The reply to `command`, the command sent last. HID: the latest input report that is its
    // reply since it was sent (looking does not consume it). Serial: the next line that is its
    // reply, decoded leniently (each read consumes its line; the lines of earlier commands that
    // come first are read and settled on the way). The empty text when none has come.
    QString takeReply(Command command);
    // Serial only: as takeReply, the line as it came, traced but not decoded.
    QByteArray takeRawLine(Command command);

    // The texts of the commands sent so far, in order, each from the moment it went out
    // (also one the link then failed to take).
    const QStringList& sentTexts() const { return sentTexts_; }

    // The verdict on `reply`, the reply last taken for `command` (judgeReply), except that a
    // reply naming no command that came after an earlier command went unanswered confirms
    // nothing (ReplyLedger): Unrelated where judgeReply gives Acknowledged.
    ReplyVerdict verdictOn(Command command, const QString& reply);

  private:
    struct Line {
        QByteArray raw;
        QString text;
    };
    // Serial: the next line that answers `command`, or an empty one.
    Line nextSerialLine(Command command);
    // HID: takes the reports that came since the last look; the ones that answer `asking` become
    // its reply, the others are settled as earlier commands' replies.
    void takeHidReports(std::optional<Command> asking);
    // Where a reply that came after the last look belongs; true when it answers `asking`.
    bool answers(std::optional<Command> asking, const QString& reply);
    // A reply that belongs to an earlier command: traced and judged as that command's.
    void settleEarlierReply(Command owner, const QString& reply);
    void notePassword(Command command, const QString& reply);

    ConnectionManager& link_;
    Clock& clock_;
    Trace& trace_;
    LinkKind kind_;
    ReplyLedger ledger_;
    // The last moment the link was known to hold no reply that had not been taken: a reply
    // taken later came after it.
    QDateTime quietSince_;
    QStringList sentTexts_;
    QString hidReply_; // HID: the latest reply to the command sent last
    // The command that went unanswered before the reply last given to a step, when that reply
    // names no command (see ReplyLedger); for HID the one of hidReply_.
    std::optional<Command> lastUnansweredBefore_;
    std::optional<Command> hidUnansweredBefore_;
};
