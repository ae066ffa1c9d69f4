#pragma once

#include "link/link_error.h"
#include "protocol/at_commands.h"
#include "protocol/link_kind.h"

#include <QByteArray>
#include <QString>

class ConnectionManager;
class Trace;

// Sends commands over the link that the connection manager has open and takes their replies,
// tracing each command and reply without ever showing the PDF password. The password itself
// is handed to the trace as a secret (Trace::addSecret) as soon as it is known: when the
// password command is sent, and when a reply to the password query is taken, so that any
// later line that holds it (a late echo, a report nobody asked for) shows it hidden.
//
// Failures follow the link layer (link_error.h): every one raises a LinkError. The constructor
// raises LinkFailure when no link is open; `send` raises HidCommandError or LinkFailure;
// `takeRawLine` raises LinkFailure over HID. A reply that did not come is the empty text.
class LoggerExchange {
  public:
    LoggerExchange(ConnectionManager& link, Trace& trace);

    LinkKind kind() const { return kind_; }

    // HID: the whole text in one output report (raises HidCommandError for a text that cannot
    // be framed, LinkFailure when the platform refuses the report). Serial: the text as UTF-8 in
    // one write, no line end (raises LinkFailure when the port does not take it). The argument
    // of the password command becomes a secret of the trace before the text is traced.
    void send(const QString& text);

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
