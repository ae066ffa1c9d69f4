#pragma once

#include "protocol/at_commands.h"
#include "protocol/link_kind.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

class ConnectionManager;
class Trace;

// The open link failed while a command talked to the logger (a serial write that did not
// finish, a link that is gone).
class LinkFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Sends commands over the link that the connection manager has open and takes their replies,
// tracing each command and reply without ever showing the PDF password. The password itself
// is handed to the trace as a secret (Trace::addSecret) as soon as it is known: when the
// password command is sent, and when a reply to the password query is taken, so that any
// later line that holds it (a late echo, a report nobody asked for) shows it hidden.
class LoggerExchange {
  public:
    LoggerExchange(ConnectionManager& link, Trace& trace);

    LinkKind kind() const { return kind_; }

    // HID: the whole text in one output report (raises HidCommandError for a text that cannot
    // be framed, LinkFailure when the platform refuses the report). Serial: the text as UTF-8 in
    // one write, no line end.
    void send(Command command, const QString& text);

    // HID: the channel's last-reply text (looking does not consume it). Serial: one line read
    // and decoded leniently (each read consumes its line).
    QString takeReply(Command command);
    // Serial only: one line read as it came, traced but not decoded.
    QByteArray takeRawLine(Command command);

  private:
    void notePassword(Command command, const QString& reply);

    ConnectionManager& link_;
    Trace& trace_;
    LinkKind kind_;
};
