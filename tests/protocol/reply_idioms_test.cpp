/*
 * Checks how a step's reply is awaited and judged, with scripted replies and a virtual clock in
 * place of a logger. The tests hand a reply-taking function to the read or the wait under test,
 * then compare the outcome and, in most cases, the number or the times of the takes. The times
 * matter as much as the outcome: they show what costs an attempt, where a wait falls and which
 * replies are left for a later step. Reads and HID waits allow three attempts; the serial wait
 * counts empty lines and also has a time limit.
 */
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
    // Keeps a reference to the clock, which therefore has to outlive the script, but owns its copy
    // of the replies and uses it up.
    ScriptedReplies(VirtualClock& clock, std::deque<QString> replies)
        : clock_(clock), replies_(std::move(replies)) {}

    // The returned function holds a pointer to this object, so the script has to stay alive and in
    // place while the function is in use. Takers from one script share its remaining replies.
    TakeReply taker() {
        return [this] {
            // Noted before the script is looked at, so that a look which finds nothing is counted
            // as well.
            takenAt.push_back(clock_.elapsed());
            // Taking the front of an empty deque is undefined, so an exhausted script answers like
            // a silent logger.
            if (replies_.empty()) {
                return QString();
            }
            QString reply = replies_.front();
            replies_.pop_front();
            return reply;
        };
    }

    // Virtual times since the clock began, in the order of the takes. A script started on a clock
    // that has already run does not begin at 0 ms.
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
    // Three looks need only two waits of 500 ms: the first look comes at once.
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
    // The step ends with the third look at 1000 ms. A wait after it would give 1500 ms and only
    // delay the failure.
    EXPECT_EQ(clock.elapsed(), 1000ms);
}

// A retry wait of zero removes the pauses, not the attempts: there are still three looks, all at 0
// ms.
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
    // The value keeps its line end. The second reply stays in the script, since reading on would
    // take a reply meant for a later step.
    EXPECT_EQ(readStepValue(replyRule(Command::GetTempPeriod, LinkKind::Serial), script.taker(),
                            clock, 0ms),
              QStringLiteral("600\r\n"));
    EXPECT_EQ(script.takenAt.size(), 1u);
}

TEST(ReadWithAttempts, AReplyWithoutTheKeyCostsAnAttempt) {
    VirtualClock clock;
    // The first text is a well-formed reply, but to the temperature period command. It lacks this
    // step's key, so it costs one look and one wait, and the start delay is read at 500 ms.
    ScriptedReplies script(
        clock, {QStringLiteral("AT+GETTEMPPERIOD:600;"), QStringLiteral("AT+GETDSTARTTIME:1800;")});
    EXPECT_EQ(readStepValue(replyRule(Command::GetStartDelay, LinkKind::Hid), script.taker(), clock,
                            500ms),
              QStringLiteral("1800"));
    EXPECT_EQ(script.takenAt, (Times{0ms, 500ms}));

    VirtualClock clock2;
    // Three texts without the key use up the attempts just as three empty ones would, so the
    // fourth, which would have answered, is not taken.
    ScriptedReplies keyless(clock2, {QStringLiteral("junk"), QStringLiteral("junk"),
                                     QStringLiteral("junk"), QStringLiteral("GETSN:X")});
    EXPECT_EQ(
        readStepValue(replyRule(Command::GetSn, LinkKind::Serial), keyless.taker(), clock2, 0ms),
        std::nullopt);
    EXPECT_EQ(keyless.takenAt.size(), 3u);
}

TEST(ReadWithAttempts, AValueThatIsNoNumberDoesNotRestartTheAttempts) {
    VirtualClock clock;
    // "UNIT:1;" gives "1;", which does not parse as a number, yet it ends the step. Attempts are
    // spent on missing replies, not on bad values, so judging the value is left to the caller.
    ScriptedReplies script(clock, {QStringLiteral("UNIT:1;"), QStringLiteral("UNIT:1")});
    const auto value =
        readStepValue(replyRule(Command::GetUnit, LinkKind::Hid), script.taker(), clock, 500ms);
    EXPECT_EQ(value, QStringLiteral("1;"));
    EXPECT_EQ(script.takenAt.size(), 1u);
}

TEST(ReadWithAttempts, ALateHidReplyIsSeenByALaterLook) {
    VirtualClock clock;
    QString lastReply;
    // Due between the second look at 500 ms and the third at 1000 ms, so only the third can see
    // it. The waits of the read itself move the clock past 700 ms.
    clock.schedule(700ms, [&] { lastReply = QStringLiteral("AT+GETLOWTEMP:-55;"); });
    Times lookedAt;
    // Unlike the script, this look does not use the reply up: it shows whatever came last.
    const TakeReply look = [&] {
        lookedAt.push_back(clock.elapsed());
        return lastReply;
    };
    EXPECT_EQ(readStepValue(replyRule(Command::GetLowTemp, LinkKind::Hid), look, clock, 500ms),
              QStringLiteral("-55"));
    EXPECT_EQ(lookedAt, (Times{0ms, 500ms, 1000ms}));
}

// No condition is passed here, so the default one applies: the empty text costs an attempt, and
// the next text is taken as it stands.
TEST(ReadWithAttempts, DefaultAcceptsAnyReplyThatIsNotEmpty) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QString(), QStringLiteral("anything")});
    EXPECT_EQ(readWithAttempts(script.taker(), clock, 0ms), QStringLiteral("anything"));
}

// ---- Read steps and error replies ----

TEST(ReadStepReply, AnErrorReplyEndsTheStepAtOnceAsRefused) {
    // The error word may follow the command's own key or stand without a command's name, in either
    // letter case and with or without a ";" or a line end.
    const struct {
        Command command;
        LinkKind link;
        const char* reply;
    } cases[] = {
        {Command::GetSn, LinkKind::Hid, "AT+GETSN:ERR;"},
        {Command::GetSn, LinkKind::Serial, "GETSN:ERROR\r\n"},
        {Command::GetPdfPassword, LinkKind::Hid, "AT+GETPDFPWD:err;"},
        {Command::GetUnit, LinkKind::Hid, "UNIT:ERR"},
        {Command::GetTime, LinkKind::Serial, "ERROR\r\n"},
        {Command::GetTempPeriod, LinkKind::Hid, "AT+ERROR;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        VirtualClock clock;
        // The empty text uses one look, the error comes at 500 ms, and the good reply behind it
        // must stay untaken. A refusal is an answer, so it is not retried like silence.
        ScriptedReplies script(
            clock, {QString(), QString::fromLatin1(c.reply), QStringLiteral("AT+GETSN:QV0001;")});
        const StepReply step =
            readStepReply(replyRule(c.command, c.link), script.taker(), clock, 500ms);
        EXPECT_EQ(step.outcome, StepOutcome::Refused);
        // A refused step carries the whole reply, not the part after the key.
        EXPECT_EQ(step.value, QString::fromLatin1(c.reply));
        EXPECT_EQ(script.takenAt, (Times{0ms, 500ms}));
        // The value form fails the step rather than giving "ERR" as the value.
        ScriptedReplies again(clock, {QString::fromLatin1(c.reply)});
        EXPECT_EQ(readStepValue(replyRule(c.command, c.link), again.taker(), clock, 500ms),
                  std::nullopt);
    }
}

// "Gerry" has the letters inside and "Errol" starts with them. Matching them as part of a longer
// word would turn good serial numbers and passwords into refusals.
TEST(ReadStepReply, ValuesThatHoldTheLettersErrAreValues) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QStringLiteral("AT+GETSN:Gerry;")});
    const StepReply id =
        readStepReply(replyRule(Command::GetSn, LinkKind::Hid), script.taker(), clock, 500ms);
    EXPECT_EQ(id.outcome, StepOutcome::Answered);
    EXPECT_EQ(id.value, QStringLiteral("Gerry"));

    ScriptedReplies password(clock, {QStringLiteral("GETPDFPWD:Errol\r\n")});
    EXPECT_EQ(readStepValue(replyRule(Command::GetPdfPassword, LinkKind::Serial), password.taker(),
                            clock, 0ms),
              QStringLiteral("Errol\r\n"));
}

TEST(ReadStepReply, ALateReplyToAnotherCommandCostsAnAttempt) {
    // The unit and the clock replies carry no key, so only the names tell them apart.
    const struct {
        Command command;
        const char* late;
        const char* own;
        const char* value;
    } cases[] = {
        {Command::GetUnit, "AT+GETTEMPPERIOD:600;", "UNIT:1", "1"},
        {Command::GetTime, "AT+GETDSTARTTIME:0;", "20240305140708TZ:800", "20240305140708TZ:800"},
        {Command::GetBootMode, "AT+KEYSTOPENABLEGET:1;", "BootMode:0", "0"},
        {Command::GetLowTemp, "AT+GETHIGHTEMP:300;AT+GETLOWTEMP:1;", "AT+GETLOWTEMP:-100;", "-100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late);
        VirtualClock clock;
        ScriptedReplies script(clock, {QString::fromLatin1(c.late), QString::fromLatin1(c.own)});
        const StepReply step =
            readStepReply(replyRule(c.command, LinkKind::Hid), script.taker(), clock, 500ms);
        EXPECT_EQ(step.outcome, StepOutcome::Answered);
        EXPECT_EQ(step.value, QString::fromLatin1(c.value));
        // The late reply costs exactly one look and one wait; the command's own reply is then
        // taken at 500 ms.
        EXPECT_EQ(script.takenAt, (Times{0ms, 500ms}));
    }
}

TEST(ReadStepReply, NoReplyAfterThreeEmptyLooks) {
    VirtualClock clock;
    ScriptedReplies script(clock, {});
    const StepReply step =
        readStepReply(replyRule(Command::GetSn, LinkKind::Hid), script.taker(), clock, 500ms);
    // Silence has an outcome of its own, so a caller can tell it from a refusal.
    EXPECT_EQ(step.outcome, StepOutcome::NoReply);
    EXPECT_TRUE(step.value.isEmpty());
}

// ---- Wait for OK, HID form ----

TEST(WaitForOkHid, OkAtTheFirstLookNeedsNoWait) {
    VirtualClock clock;
    ScriptedReplies script(clock, {QStringLiteral("AT+SETTIME:OK")});
    EXPECT_EQ(waitForOkHid(Command::SetTime, script.taker(), clock), AckOutcome::Acknowledged);
    EXPECT_EQ(clock.elapsed(), 0ms);
}

TEST(WaitForOkHid, ANonOkReplyCostsAnAttemptAndAWait) {
    VirtualClock clock;
    // The first text names the right command but holds no OK, so it confirms nothing. It costs one
    // attempt and the fixed wait of 200 ms.
    ScriptedReplies script(clock, {QStringLiteral("AT+SETPDFPWD:"), QStringLiteral("OK")});
    EXPECT_EQ(waitForOkHid(Command::SetPdfPassword, script.taker(), clock),
              AckOutcome::Acknowledged);
    EXPECT_EQ(script.takenAt, (Times{0ms, 200ms}));
}

TEST(WaitForOkHid, GivesUpAfterThreeRepliesThatAreNotItsOk) {
    // Where an OK for this command is scripted, it stands fourth, behind three texts that do not
    // count: empty ones, a lower-case "ok", or the OK of another command. Another command's error
    // must not refuse this one either; it merely costs an attempt.
    const struct {
        const char* name;
        std::deque<QString> replies;
    } cases[] = {
        {"empty", {}},
        {"without OK",
         {QStringLiteral("AT+SETTIME:"), QStringLiteral("ok"), QStringLiteral("x"),
          QStringLiteral("OK")}},
        {"mixed", {QString(), QStringLiteral("LATER"), QString(), QStringLiteral("OK")}},
        {"late OK of an earlier command",
         {QStringLiteral("AT+SETTEMPPERIOD:OK;"), QStringLiteral("AT+SETTEMPPERIOD:OK;"),
          QStringLiteral("AT+SETDSTARTTIME:OK;"), QStringLiteral("AT+SETTIME:OK;")}},
        {"another command's error",
         {QStringLiteral("AT+SETDSTARTTIME:ERR;"), QString(), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        ScriptedReplies script(clock, c.replies);
        EXPECT_EQ(waitForOkHid(Command::SetTime, script.taker(), clock), AckOutcome::NoReply);
        EXPECT_EQ(script.takenAt, (Times{0ms, 200ms, 400ms}));
        // Looks at 0, 200 and 400 ms, and then a wait after the last one too, which makes 600 ms.
        // The read steps differ here: they end with their last look.
        EXPECT_EQ(clock.elapsed(), 600ms);
    }
}

TEST(WaitForOkHid, AnErrorReplyRefusesAtOnce) {
    // An error that names this command or none at all counts as its refusal. The OK scripted
    // behind it must not be reached.
    for (const char* reply : {"ERR", "ERROR", "err", "AT+SETTIME:ERR;", "AT+ERROR;"}) {
        SCOPED_TRACE(reply);
        VirtualClock clock;
        ScriptedReplies script(
            clock, {QString(), QString::fromLatin1(reply), QStringLiteral("AT+SETTIME:OK;")});
        EXPECT_EQ(waitForOkHid(Command::SetTime, script.taker(), clock), AckOutcome::Refused);
        EXPECT_EQ(script.takenAt, (Times{0ms, 200ms}));
        EXPECT_EQ(clock.elapsed(), 200ms);
    }
}

// ---- Wait for OK, serial form ----

TEST(WaitForOkSerial, LinesWithoutOkAreSkippedWithoutCounting) {
    VirtualClock clock;
    // None of the first three lines is this command's OK; the second confirms another command.
    // They are passed over without using up attempts, so the fourth read still succeeds.
    ScriptedReplies script(clock, {QStringLiteral("SETPDFPWD:\r\n"),
                                   QStringLiteral("SETTEMPPERIOD:OK\r\n"), QStringLiteral("junk"),
                                   QStringLiteral("OK\r\n")});
    EXPECT_EQ(waitForOkSerial(Command::SetPdfPassword, script.taker(), clock),
              AckOutcome::Acknowledged);
    EXPECT_EQ(script.takenAt.size(), 4u);
    // The serial wait adds no pauses of its own between reads, and the script takes no time to
    // answer.
    EXPECT_EQ(clock.elapsed(), 0ms);
}

TEST(WaitForOkSerial, EmptyLinesCountEvenBetweenOthers) {
    VirtualClock clock;
    // Two empty lines are still allowed, and the "x" after them does not end the wait. A third
    // empty line would have.
    ScriptedReplies succeeds(
        clock, {QString(), QString(), QStringLiteral("x"), QStringLiteral("SETTIME:OK")});
    EXPECT_EQ(waitForOkSerial(Command::SetTime, succeeds.taker(), clock), AckOutcome::Acknowledged);
    EXPECT_EQ(succeeds.takenAt.size(), 4u);

    // The empty lines are the second, fourth and sixth. The texts between them do not start the
    // count anew, so the sixth read ends the wait and the OK behind it is not taken.
    ScriptedReplies fails(clock, {QStringLiteral("a"), QString(), QStringLiteral("b"), QString(),
                                  QStringLiteral("c"), QString(), QStringLiteral("OK")});
    EXPECT_EQ(waitForOkSerial(Command::SetTime, fails.taker(), clock), AckOutcome::NoReply);
    EXPECT_EQ(fails.takenAt.size(), 6u);
}

TEST(WaitForOkSerial, AnErrorLineRefusesAtOnce) {
    VirtualClock clock;
    // The first line is another command's OK and is passed over. The second is this command's
    // error and ends the wait, so the bare OK after it cannot turn the refusal into a success.
    ScriptedReplies script(clock, {QStringLiteral("SETTEMPPERIOD:OK\r\n"),
                                   QStringLiteral("SETTIME:ERR\r\n"), QStringLiteral("OK\r\n")});
    EXPECT_EQ(waitForOkSerial(Command::SetTime, script.taker(), clock), AckOutcome::Refused);
    EXPECT_EQ(script.takenAt.size(), 2u);
}

TEST(WaitForOkSerial, APortThatNeverStopsTalkingEndsWithinTheHidBound) {
    // Each line comes 30 ms after the previous one and none is the acknowledgement; no read
    // may start once it could end after 0.8 s (a read lasts at most 0.2 s).
    for (const char* line : {"NOTICE\r\n", "SETTEMPPERIOD:OK\r\n", "0123456789"}) {
        SCOPED_TRACE(line);
        VirtualClock clock;
        int taken = 0;
        // Every read takes 30 ms and brings text, so the count of empty lines never ends this
        // wait; only the time limit can.
        const TakeReply chatter = [&] {
            clock.sleep(30ms);
            ++taken;
            return QString::fromLatin1(line);
        };
        EXPECT_EQ(waitForOkSerial(Command::SetTime, chatter, clock), AckOutcome::NoReply);
        EXPECT_LE(clock.elapsed(), kSerialOkTimeLimit);
        // The wait must not give up early either: as long as a full read of 0.2 s still fits
        // before the limit, another one starts.
        EXPECT_GE(clock.elapsed(), kSerialOkTimeLimit - 200ms);
        // Reads start at 0, 30, 60 and so on up to 600 ms, which is 21 of them. One starting at
        // 630 ms could last until 830 ms, past the limit of 800 ms, so the wait ends there.
        EXPECT_EQ(taken, 21); // the last read starts at 600 ms
    }
}

} // namespace
