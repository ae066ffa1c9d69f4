// The PDF password never reaches the trace, whatever the logger sends and whenever.
#include "link/connection_manager.h"
#include "protocol/logger_exchange.h"
#include "protocol/password_policy.h"
#include "sim/simulator_desk.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/capturing_trace.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The simulated logger holds this same text, so the checks search the trace for exactly what the
// logger gives out.
const QString password = QStringLiteral("Zq7secret");

// ---- The trace on its own ----

TEST(TraceMasking, ASecretIsHiddenWhereverItStands) {
    CapturingTrace capture;
    capture.trace.addSecret(password);
    capture.trace.addSecret(QString()); // ignored: hides nothing
    capture.trace.line(QStringLiteral("reply: Zq7secret"));
    // Two copies that touch count as one stretch: the eighteen characters between the spaces come
    // out as a single [hidden], not two.
    capture.trace.line(QStringLiteral("x Zq7secretZq7secret y"));
    capture.trace.line(QStringLiteral("value: 42"));
    EXPECT_EQ(capture.lines(),
              (QStringList{QStringLiteral("reply: [hidden]"), QStringLiteral("x [hidden] y"),
                           QStringLiteral("value: 42")}));

    // The same text passes once the secrets are cleared, which shows that the masking above came
    // from the registered secret and not from the shape of the line.
    capture.trace.clearSecrets();
    capture.trace.line(QStringLiteral("Zq7secret"));
    EXPECT_EQ(capture.lines().last(), password);
}

// In "1abcdef2" the first secret covers positions 1 to 4 and the second 3 to 6. Replacing one
// before looking for the other would leave "ab" or "ef" readable, so the matches have to be found
// on the unmasked text and joined.
TEST(TraceMasking, OverlappingSecretsAreHiddenWhole) {
    Trace trace([](const QString&) {});
    trace.addSecret(QStringLiteral("abcd"));
    trace.addSecret(QStringLiteral("cdef"));
    EXPECT_EQ(trace.masked(QStringLiteral("1abcdef2")), QStringLiteral("1[hidden]2"));
}

TEST(TraceMasking, ASecretIsHiddenInAnyLetterCase) {
    // "AbAB" is two touching matches and gives one mark, while "Secret9" is one character short
    // and stays. The last row needs case folding beyond ASCII, which is why the texts are read as
    // UTF-8.
    const struct {
        const char* secret;
        const char* line;
        const char* shown;
    } cases[] = {
        {"Secret99", "reply: SECRET99 OK", "reply: [hidden] OK"},
        {"Secret99", "reply: secret99", "reply: [hidden]"},
        {"Secret99", "reply: sEcReT99", "reply: [hidden]"},
        {"Secret99", "AT+GETSN:xxSECRET99yy;", "AT+GETSN:xx[hidden]yy;"},
        {"Secret99", "secret99 and SECRET99 and Secret99", "[hidden] and [hidden] and [hidden]"},
        {"ab", "AbAB", "[hidden]"},
        {"Secret99", "Secret9 stays", "Secret9 stays"},
        {"\u00c9t\u00e9", "\u00c9T\u00c9 said", "[hidden] said"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Trace trace([](const QString&) {});
        trace.addSecret(QString::fromUtf8(c.secret));
        EXPECT_EQ(trace.masked(QString::fromUtf8(c.line)), QString::fromUtf8(c.shown));
    }
}

// The short secret is added first on purpose. If it were replaced first, "PASSWORD1" would turn
// into "[hidden]WORD1" and most of the longer secret would show.
TEST(TraceMasking, ASecretInsideAnotherIsHiddenWithTheLongerOneInAnyCase) {
    Trace trace([](const QString&) {});
    trace.addSecret(QStringLiteral("pass"));
    trace.addSecret(QStringLiteral("Password1"));
    EXPECT_EQ(trace.masked(QStringLiteral("PASSWORD1 then Pass then pAsSwOrD1!")),
              QStringLiteral("[hidden] then [hidden] then [hidden]!"));
    // Only the short secret matches here, so the rest of the word stays: the longer one must match
    // to its last character.
    EXPECT_EQ(trace.masked(QStringLiteral("PASSWORD2")), QStringLiteral("[hidden]WORD2"));
}

// This test registers no secret. The first line alone has to teach the trace the value, because
// the later lines carry it without the name and in other letter cases.
TEST(TraceMasking, AValueLearnedAfterThePasswordNameIsHiddenInAnyLaterCase) {
    CapturingTrace capture;
    capture.trace.line(QStringLiteral("reply: AT+GETPDFPWD:Secret99;"));
    capture.trace.line(QStringLiteral("reply: SECRET99 OK"));
    capture.trace.line(QStringLiteral("reply: secret99"));
    EXPECT_EQ(capture.lines(), (QStringList{QStringLiteral("reply: AT+GETPDFPWD:[hidden];"),
                                            QStringLiteral("reply: [hidden] OK"),
                                            QStringLiteral("reply: [hidden]")}));
}

TEST(TraceMasking, TextAfterThePasswordNameIsHiddenBeforeItsValueIsKnown) {
    Trace trace([](const QString&) {});
    guardPasswordIn(trace);
    // The value ends at a ";", at a real line end or at a line end spelled out as backslash text,
    // and what ends it stays readable. A name with nothing after it gets no mark, and a line that
    // is already masked comes out unchanged, so masking twice does no harm.
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"HID reply: AT+GETPDFPWD:abc;", "HID reply: AT+GETPDFPWD:[hidden];"},
        {"reply: GETPDFPWD:abc\r\n", "reply: GETPDFPWD:[hidden]\r\n"},
        {"reply: GETPDFPWD:abc\\r\\n", "reply: GETPDFPWD:[hidden]\\r\\n"},
        {"send: AT+SETPDFPWD:abc", "send: AT+SETPDFPWD:[hidden]"},
        {"at+getpdfpwd:abc;AT+GETPDFPWD:def", "at+getpdfpwd:[hidden];AT+GETPDFPWD:[hidden]"},
        {"send: AT+SETPDFPWD:", "send: AT+SETPDFPWD:"},
        {"reply: [hidden] OK", "reply: [hidden] OK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trace.masked(QString::fromUtf8(c.line)), QString::fromUtf8(c.shown));
    }
}

// ---- The exchange with a simulated logger ----

class PasswordTrace : public ::testing::TestWithParam<bool> {
  protected:
    // The suite's parameter: true runs a test over HID, false over serial.
    bool hid() const { return GetParam(); }

    // Plugs in one logger that holds the password and returns it, so that a test can script its
    // replies. The tests call this before open(), which expects to find a logger to connect to.
    SimulatedLogger& plug() {
        LoggerState state;
        state.pdfPassword = password;
        return hid() ? bench.plugHid(kFirstHidPair, state)
                     : bench.plugSerial(QStringLiteral("ttyACM0"),
                                        QStringLiteral("USB Serial Device"), state);
    }

    // A failed open is recorded but does not stop the test here. The HID callback is set on the
    // manager's device, so this comes after the manager has opened it.
    LoggerExchange open() {
        EXPECT_TRUE(manager.openComPort());
        if (hid()) {
            manager.hidDevice()->setcallback();
        }
        return LoggerExchange(manager, bench.clock(), capture.trace);
    }

    // One command and one look at its reply 0.2 s later (over serial: the line read then).
    QString exchange(LoggerExchange& link, Command command, const QString& text) {
        link.send(command, text);
        bench.clock().sleep(200ms);
        return link.takeReply(command);
    }

    // Looks for the exact spelling only. It would also pass on an empty trace, so the tests that
    // rely on an echo check separately that its masked form was recorded.
    void expectPasswordNeverTraced() const {
        for (const QString& line : capture.lines()) {
            EXPECT_FALSE(line.contains(password)) << line.toStdString();
        }
    }

    // The order of these members matters: they are built in the order of declaration, and the
    // manager's initializer uses the bench and the capture.
    SimulatorDesk bench;
    CapturingTrace capture;
    ConnectionManager manager{bench.hid(), bench.serial(), bench.clock(), capture.trace};
};

TEST_P(PasswordTrace, ALateEchoToALaterCommandIsHidden) {
    SimulatedLogger& logger = plug();
    // The reply to the password query comes only once the next command has gone out, the
    // command after that gets it back again, and the next one the bare password alone.
    logger.delayReplyTo(QStringLiteral("GETPDFPWD:"), 400ms);
    logger.passwordEchoTo(QStringLiteral("SETTEMPPERIOD:"));
    logger.replyTo(QStringLiteral("SETDSTARTTIME:"), {password.toUtf8()});
    LoggerExchange link = open();

    // The look at this reply starts 200 ms after sending, while the reply is held back for 400 ms,
    // so the password turns up under a later command.
    exchange(link, Command::GetPdfPassword, commandText(Command::GetPdfPassword));
    exchange(link, Command::GetHighTemp, commandText(Command::GetHighTemp));
    exchange(link, Command::SetTempPeriod, commandText(Command::SetTempPeriod, "600"));
    exchange(link, Command::SetStartDelay, commandText(Command::SetStartDelay, "0"));

    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("GETPDFPWD:[hidden]")))
        << "the scenario must deliver the late echo";
    expectPasswordNeverTraced();
}

TEST_P(PasswordTrace, APasswordSentOrReadIsHiddenInEveryLaterLine) {
    SimulatedLogger& logger = plug();
    LoggerExchange link = open();

    const QString reply =
        exchange(link, Command::GetPdfPassword, commandText(Command::GetPdfPassword));
    // The caller gets the password in full; only the trace hides it. Without it in the reply the
    // rest would prove nothing, so the test stops here if it is missing.
    ASSERT_TRUE(reply.contains(password));
    // The second way to learn a password: this one is sent by the program, not read from the
    // logger.
    exchange(link, Command::SetPdfPassword, commandText(Command::SetPdfPassword, "N3wpass"));

    // Reports nobody asked for, carrying each password bare, in any later line.
    logger.sendUnprompted(password.toUtf8());
    logger.sendUnprompted(QByteArrayLiteral("N3wpass"));
    bench.clock().sleep(10ms);
    // Whatever the logger's reports left to be read is written to the trace once more, as an
    // ordinary line without the password's name.
    capture.trace.line(link.takeReply(Command::GetSn));
    capture.trace.line(QStringLiteral("value: N3wpass"));

    expectPasswordNeverTraced();
    // The shared check knows only the first password, so the new one needs a check of its own.
    EXPECT_FALSE(capture.anyLineContains(QStringLiteral("N3wpass")));
}

TEST_P(PasswordTrace, AnUnpromptedReportBeforeAnyPasswordCommandIsHidden) {
    SimulatedLogger& logger = plug();
    LoggerExchange link = open();

    // No password command has gone out yet, so the name in front of the value is all that the
    // masking can go by.
    logger.sendUnprompted("AT+GETPDFPWD:" + password.toUtf8() + ";");
    bench.clock().sleep(10ms);
    link.takeReply(Command::GetSn);
    exchange(link, Command::GetSn, commandText(Command::GetSn));

    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("GETPDFPWD:[hidden]")));
    expectPasswordNeverTraced();
}

INSTANTIATE_TEST_SUITE_P(Links, PasswordTrace, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The link becomes the end of the test's name, as in
                             // Links/PasswordTrace.ALateEchoToALaterCommandIsHidden/Hid.
                             return info.param ? "Hid" : "Serial";
                         });

} // namespace
