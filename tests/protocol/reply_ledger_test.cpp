// Which command a reply belongs to, and whether one that names no command may still confirm
// anything once an earlier command went unanswered.
#include "protocol/reply_ledger.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>
#include <optional>
#include <variant>

using namespace std::chrono_literals;

namespace {

// A fixed moment in UTC, so that the outcome depends neither on the day of the run nor on the
// local time zone.
const QDateTime start(QDate(2024, 3, 5), QTime(14, 0), Qt::UTC);

QDateTime at(std::chrono::milliseconds offset) {
    return start.addMSecs(offset.count());
}

struct Sent {
    Command command;
    std::chrono::milliseconds at;
};
// A reply that comes in, together with what the ledger is expected to say about it.
struct Reply {
    const char* text;
    // Counted from the start of the case, not from the command that the reply belongs to.
    std::chrono::milliseconds cameAfter;
    Command owner;
    bool settlesDebt;
    // The earlier command whose missing answer keeps a bare reply from confirming anything; empty
    // when there is none.
    std::optional<Command> unansweredBefore;
};
using Event = std::variant<Sent, Reply>;

struct LedgerCase {
    const char* what;
    std::vector<Event> events;
};

TEST(ReplyLedger, ABareReplyAfterAnUnansweredCommandSettlesAndConfirmsNothing) {
    constexpr Command period = Command::SetTempPeriod;
    constexpr Command delay = Command::SetStartDelay;
    constexpr Command clock = Command::SetTime;
    const std::vector<LedgerCase> cases = {
        {"a bare reply settles the oldest command still owing",
         {Sent{period, 0ms}, Sent{delay, 200ms}, Reply{"OK", 300ms, period, true, {}},
          Reply{"OK", 400ms, delay, true, {}}}},
        {"late within its time, a reply is still its command's",
         {Sent{period, 0ms}, Sent{delay, 200ms}, Reply{"OK", 1200ms, period, true, {}}}},
        {"past its time, the first command is unanswered: the bare reply settles nothing",
         {Sent{period, 0ms}, Sent{delay, 200ms}, Reply{"OK", 1250ms, delay, false, period}}},
        {"a reply that names the later command still answers it",
         {Sent{period, 0ms}, Sent{delay, 200ms},
          Reply{"AT+SETDSTARTTIME:OK;", 1250ms, delay, true, {}}}},
        {"an answered command leaves bare replies as they are",
         {Sent{period, 0ms}, Reply{"OK", 100ms, period, true, {}}, Sent{delay, 200ms},
          Reply{"OK", 1300ms, delay, true, {}}}},
        {"the clock after an unanswered start delay",
         {Sent{period, 0ms}, Reply{"AT+SETTEMPPERIOD:OK;", 100ms, period, true, {}},
          Sent{delay, 200ms}, Sent{clock, 1500ms}, Reply{"OK", 1500ms, clock, false, delay},
          Reply{"AT+SETTIME:OK;", 1700ms, clock, true, {}}}},
        {"a further bare reply to the last command after an unanswered one",
         {Sent{period, 0ms}, Sent{delay, 200ms},
          Reply{"AT+SETDSTARTTIME:OK;", 300ms, delay, true, {}},
          Reply{"OK", 1300ms, delay, false, period}}},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A command can be answered up to and including 1200 ms after it was sent. The period
        // command sent at 0 ms still owns a bare OK at 1200 ms; at 1250 ms that OK falls to the
        // delay command and settles nothing. Each case gets a fresh ledger, so no debt carries
        // over.
        ReplyLedger ledger(1200ms);
        for (const Event& event : c.events) {
            if (const Sent* sent = std::get_if<Sent>(&event)) {
                ledger.commandSent(sent->command, at(sent->at));
                continue;
            }
            const Reply& reply = std::get<Reply>(event);
            SCOPED_TRACE(reply.text);
            // Asking also settles the debt, so each reply is put to the ledger once and in order.
            // In the first case the same "OK" belongs to the period command first and to the delay
            // command next.
            const ReplyLedger::Owner owner =
                ledger.ownerOf(QString::fromLatin1(reply.text), at(reply.cameAfter));
            EXPECT_EQ(owner.command, reply.owner);
            EXPECT_EQ(owner.settlesDebt, reply.settlesDebt);
            EXPECT_EQ(owner.unansweredBefore, reply.unansweredBefore);
        }
    }
}

} // namespace
