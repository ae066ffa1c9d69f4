#pragma once

#include "protocol/at_commands.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

// Keeps account of the replies the logger owes, so that a late reply is never taken for the
// answer to a later command. Each command sent owes one reply until `owedFor` has passed since
// it went out (the longest any step of the link waits for its reply). A reply belongs to:
//
// 1. the oldest command still owing one whose name the reply bears ("AT+SETTEMPPERIOD:OK;"),
//    when there is one;
// 2. when the reply bears no command name ("OK", "20240305140708TZ:800"): the oldest command
//    still owing one, which may be the last command sent;
// 3. otherwise the last command sent: a further reply to it, or a reply that names a command
//    owed nothing (a report nobody asked for), which its step then judges as such.
//
// Only 1 and 2 settle a debt. Whether a command still owes is judged at the earliest moment
// the reply could have come (`cameAfter`: when the link was last looked at), so that a reply
// which may have come in time is never taken for a later command's.
//
// A command whose time passed with no reply settled to it has gone unanswered. From then on a
// reply that bears no command name cannot be told from that command's late reply: it settles
// no later command's debt (rule 2 passes over every command sent after the unanswered one)
// and it may not confirm the command it goes to (Owner::unansweredBefore). Only a reply that
// names a later command can still answer it.
class ReplyLedger {
  public:
    explicit ReplyLedger(std::chrono::milliseconds owedFor) : owedFor_(owedFor) {}

    void commandSent(Command command, const QDateTime& at);

    struct Owner {
        Command command;
        bool settlesDebt; // the reply is the one `command` owed (rules 1 and 2)
        // A reply that bears no command name, taken after this command went unanswered: it
        // confirms nothing for `command`.
        std::optional<Command> unansweredBefore{};
    };
    // The command `reply` belongs to. Only valid after a command was sent.
    Owner ownerOf(const QString& reply, const QDateTime& cameAfter);
    bool anySent() const { return !sent_.empty(); }

  private:
    struct Sent {
        Command command;
        QDateTime owedUntil;
        bool settled = false;
    };

    bool owes(const Sent& sent, const QDateTime& cameAfter) const {
        return !sent.settled && cameAfter <= sent.owedUntil;
    }
    // The first command sent before sent_[index] that had gone unanswered by `cameAfter`.
    std::optional<Command> unansweredBefore(std::size_t index, const QDateTime& cameAfter) const;

    std::chrono::milliseconds owedFor_;
    std::vector<Sent> sent_;
};
