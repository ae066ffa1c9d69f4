#include "protocol/reply_idioms.h"
#include "sim/virtual_clock.h"
#include "tests/protocol/qstring_printing.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Times = std::vector<std::chrono::milliseconds>;

// Hands out scripted replies one per take (an empty text once the script runs out) and
// notes the virtual time of every take.
class ScriptedReplies {
  public:
    ScriptedReplies(VirtualClock& clock, std::deque<QString> replies)
        : clock_(clock), replies_(std::move(replies)) {}

    TakeReply taker() {
        return [this] {
            takenAt.push_back(clock_.elapsed());
            if (replies_.empty()) {
                return QString();
            }
            QString reply = replies_.front();
            replies_.pop_front();
            return reply;
        };
    }

    Times takenAt;

  private:
    VirtualClock& clock_;
    std::deque<QString> replies_;
};

// ---- Read with attempts ----

TEST(ReadWithAttempts, HidStepThatAnswersOnTheThirdLook) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QString(), QString(), QStringLiteral("AT+GETSN:QV0001;")});
    const auto value =
        readStepValue(replyRule(Command::GetSn, LinkKind::Hid), script.taker(), clock, 500ms);
    EXPECT_EQ(value, QStringLiteral("QV0001"));
    EXPECT_EQ(script.takenAt, (Times{0ms, 500ms, 1000ms}));
    EXPECT_EQ(clock.elapsed(), 1000ms);
}

TEST(ReadWithAttempts, FailsRightAfterTheThirdEmptyReply) {
    VirtualClock clock;
    ScriptedReplies script(clock, {});
    const auto value =
        readStepValue(replyRule(Command::GetSn, LinkKind::Hid), script.taker(), clock, 500ms);
    EXPECT_EQ(value, std::nullopt);
    EXPECT_EQ(script.takenAt, (Times{0ms, 500ms, 1000ms}));
    EXPECT_EQ(clock.elapsed(), 1000ms);
}

TEST(ReadWithAttempts, NoRetryWaitMeansThreeLooksAtOnce) {
    VirtualClock clock;
    ScriptedReplies script(clock, {});
    EXPECT_EQ(readStepValue(replyRule(Command::GetPdfPassword, LinkKind::Hid), script.taker(),
                            clock, 0ms),
              std::nullopt);
    EXPECT_EQ(script.takenAt, (Times{0ms, 0ms, 0ms}));
}

TEST(ReadWithAttempts, FirstReplyThatAnswersEndsTheStep) {
    VirtualClock clock;
    ScriptedReplies script(
        clock, {QStringLiteral("GETTEMPPERIOD:600\r\n"), QStringLiteral("GETTEMPPERIOD:1200\r\n")});
    EXPECT_EQ(readStepValue(replyRule(Command::GetTempPeriod, LinkKind::Serial), script.taker(),
                            clock, 0ms),
              QStringLiteral("600\r\n"));
    EXPECT_EQ(script.takenAt.size(), 1u);
}

TEST(ReadWithAttempts, AReplyWithoutTheKeyCostsAnAttempt) {
    VirtualClock clock;
    ScriptedReplies script(
        clock, {QStringLiteral("AT+GETTEMPPERIOD:600;"), QStringLiteral("AT+GETDSTARTTIME:1800;")});
    EXPECT_EQ(readStepValue(replyRule(Command::GetStartDelay, LinkKind::Hid), script.taker(), clock,
                            500ms),
              QStringLiteral("1800"));
    EXPECT_EQ(script.takenAt, (Times{0ms, 500ms}));

    VirtualClock clock2;
    ScriptedReplies keyless(clock2, {QStringLiteral("junk"), QStringLiteral("junk"),
                                     QStringLiteral("junk"), QStringLiteral("GETSN:X")});
    EXPECT_EQ(
        readStepValue(replyRule(Command::GetSn, LinkKind::Serial), keyless.taker(), clock2, 0ms),
        std::nullopt);
    EXPECT_EQ(keyless.takenAt.size(), 3u);
}

TEST(ReadWithAttempts, AValueThatIsNoNumberDoesNotRestartTheAttempts) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QStringLiteral("UNIT:1;"), QStringLiteral("UNIT:1")});
    const auto value =
        readStepValue(replyRule(Command::GetUnit, LinkKind::Hid), script.taker(), clock, 500ms);
    EXPECT_EQ(value, QStringLiteral("1;"));
    EXPECT_EQ(script.takenAt.size(), 1u);
}

TEST(ReadWithAttempts, ALateHidReplyIsSeenByALaterLook) {
    VirtualClock clock;
    QString lastReply;
    clock.schedule(700ms, [&] { lastReply = QStringLiteral("AT+GETLOWTEMP:-55;"); });
    Times lookedAt;
    const TakeReply look = [&] {
        lookedAt.push_back(clock.elapsed());
        return lastReply;
    };
    EXPECT_EQ(readStepValue(replyRule(Command::GetLowTemp, LinkKind::Hid), look, clock, 500ms),
              QStringLiteral("-55"));
    EXPECT_EQ(lookedAt, (Times{0ms, 500ms, 1000ms}));
}

TEST(ReadWithAttempts, DefaultAcceptsAnyReplyThatIsNotEmpty) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QString(), QStringLiteral("anything")});
    EXPECT_EQ(readWithAttempts(script.taker(), clock, 0ms), QStringLiteral("anything"));
}

// ---- Wait for OK, HID form ----

TEST(WaitForOkHid, OkAtTheFirstLookNeedsNoWait) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QStringLiteral("AT+SETTIME:OK")});
    EXPECT_TRUE(waitForOkHid(script.taker(), clock));
    EXPECT_EQ(clock.elapsed(), 0ms);
}

TEST(WaitForOkHid, ANonOkReplyCostsAnAttemptAndAWait) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QStringLiteral("AT+SETPDFPWD:ERR"), QStringLiteral("LOOKUP")});
    EXPECT_TRUE(waitForOkHid(script.taker(), clock));
    EXPECT_EQ(script.takenAt, (Times{0ms, 200ms}));
}

TEST(WaitForOkHid, FailsAfterThreeRepliesWithoutOk) {
    const struct {
        const char* name;
        std::deque<QString> replies;
    } cases[] = {
        {"empty", {}},
        {"without OK",
         {QStringLiteral("ERR"), QStringLiteral("ok"), QStringLiteral("ERR"),
          QStringLiteral("OK")}},
        {"mixed", {QString(), QStringLiteral("ERR"), QString(), QStringLiteral("OK")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        ScriptedReplies script(clock, c.replies);
        EXPECT_FALSE(waitForOkHid(script.taker(), clock));
        EXPECT_EQ(script.takenAt, (Times{0ms, 200ms, 400ms}));
        EXPECT_EQ(clock.elapsed(), 600ms);
    }
}

// ---- Wait for OK, serial form ----

TEST(WaitForOkSerial, LinesWithoutOkAreSkippedWithoutCounting) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QStringLiteral("SETPDFPWD:\r\n"), QStringLiteral("ERR\r\n"),
                                   QStringLiteral("junk"), QStringLiteral("OK\r\n")});
    EXPECT_TRUE(waitForOkSerial(script.taker()));
    EXPECT_EQ(script.takenAt.size(), 4u);
    EXPECT_EQ(clock.elapsed(), 0ms);
}

TEST(WaitForOkSerial, EmptyLinesCountEvenBetweenOthers) {
    VirtualClock clock;
    ScriptedReplies succeeds(
        clock, {QString(), QString(), QStringLiteral("x"), QStringLiteral("SETTIME:OK")});
    EXPECT_TRUE(waitForOkSerial(succeeds.taker()));
    EXPECT_EQ(succeeds.takenAt.size(), 4u);

    ScriptedReplies fails(clock, {QStringLiteral("a"), QString(), QStringLiteral("b"), QString(),
                                  QStringLiteral("c"), QString(), QStringLiteral("OK")});
    EXPECT_FALSE(waitForOkSerial(fails.taker()));
    EXPECT_EQ(fails.takenAt.size(), 6u);
}

} // namespace
