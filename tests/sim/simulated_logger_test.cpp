/*
 * Checks the simulated logger in two layers. The first calls answerCommand directly on a
 * LoggerState, giving it the current time, and compares the joined reply and the changed fields.
 * The second plugs a logger into a SimulatorDesk and talks to it through HID or serial ports,
 * where replies, delays and time-outs run on the desk's virtual clock; a test must sleep or read
 * for time to pass. Knobs set on the logger make it late, silent, wrong, noisy or absent, and
 * clearFaults takes the knobs off again.
 */
#include "protocol/reply_idioms.h"
#include "sim/simulator_desk.h"
#include "sim/logger_command_set.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The moment passed to answerCommand as the present. In the default state the logger's clock is
// eight hours ahead, so 06:07:08 here is read back as 14:07:08 with TZ:800.
const QDateTime kUtc(QDate(2024, 3, 5), QTime(6, 7, 8), Qt::UTC);

struct ReadCase {
    // Written without the "AT+" that the same command carries when it goes through a port.
    const char* body;
    const char* reply;
};

class LoggerReadReply : public ::testing::TestWithParam<ReadCase> {};

// The forms the read sequences rely on, from the default state.
TEST_P(LoggerReadReply, HasTheFormTheProtocolRelyOn) {
    // A new state for each case, so the replies are the defaults and do not depend on the order of
    // the cases.
    LoggerState state;
    EXPECT_EQ(answerCommand(state, QString::fromLatin1(GetParam().body), kUtc).joined(),
              QByteArray(GetParam().reply));
}

// Three forms occur: most reads repeat the command between "AT+" and ";", the GETMULTID reads give
// only their last key and the value, and GETTIME gives the bare value. An unknown body gets an
// error reply instead of silence.
INSTANTIATE_TEST_SUITE_P(
    Commands, LoggerReadReply,
    ::testing::Values(ReadCase{"G_CUS_DATA_BEG:", "AT+G_CUS_DATA_BEG:OK;"},
                      ReadCase{"GETSN:", "AT+GETSN:QV0001;"}, ReadCase{"GETMODE:", "AT+GETMODE:1;"},
                      ReadCase{"GETMULTID:UNIT:", "UNIT:0"},
                      ReadCase{"GETMULTID:BootMode:", "BootMode:0"},
                      ReadCase{"GETMULTID:BootTime:", "BootTime:20240306080000"},
                      ReadCase{"GETTEMPPERIOD:", "AT+GETTEMPPERIOD:600;"},
                      ReadCase{"GETDSTARTTIME:", "AT+GETDSTARTTIME:0;"},
                      ReadCase{"GETTIME:", "20240305140708TZ:800"},
                      ReadCase{"GETHIGHTEMP:", "AT+GETHIGHTEMP:300;"},
                      ReadCase{"GETLOWTEMP:", "AT+GETLOWTEMP:-100;"},
                      ReadCase{"GETHIGHHUMI:", "AT+GETHIGHHUMI:80;"},
                      ReadCase{"GETLOWHUMI:", "AT+GETLOWHUMI:20;"},
                      ReadCase{"KEYSTOPENABLEGET:", "AT+KEYSTOPENABLEGET:1;"},
                      ReadCase{"GETPDFPWD:", "AT+GETPDFPWD:1234;"},
                      ReadCase{"NOSUCHTHING:", "AT+ERROR;"}));

struct WriteCase {
    const char* command;   // body with argument
    const char* readBack;  // body of the read that shows the change
    const char* readReply; // its reply afterwards
};

class LoggerWrite : public ::testing::TestWithParam<WriteCase> {};

// The write and the read share one state and the same moment, so a clock that was just set reads
// back to the second.
TEST_P(LoggerWrite, IsAcknowledgedAndReadBack) {
    LoggerState state;
    const QString command = QString::fromLatin1(GetParam().command);
    const QByteArray ack = answerCommand(state, command, kUtc).joined();
    // Only the rough shape of the acknowledgement matters here; the exact text for each command is
    // compared in EveryWriteAndMaintenanceReplyNamesItsCommand.
    EXPECT_TRUE(ack.contains("OK")) << ack.toStdString();
    EXPECT_TRUE(ack.startsWith("AT+")) << ack.toStdString();
    EXPECT_EQ(answerCommand(state, QString::fromLatin1(GetParam().readBack), kUtc).joined(),
              QByteArray(GetParam().readReply));
}

// Each value differs from the default, otherwise the read would pass even if the write had done
// nothing. BootTime is written with a zone but read back without one, and a blank inside the
// password is kept.
INSTANTIATE_TEST_SUITE_P(
    Commands, LoggerWrite,
    ::testing::Values(
        WriteCase{"SETMULTID:UNIT:1", "GETMULTID:UNIT:", "UNIT:1"},
        WriteCase{"SETTEMPPERIOD:43200", "GETTEMPPERIOD:", "AT+GETTEMPPERIOD:43200;"},
        WriteCase{"SETDSTARTTIME:1800", "GETDSTARTTIME:", "AT+GETDSTARTTIME:1800;"},
        WriteCase{"SETTIME:20231231203000TZ:-430", "GETTIME:", "20231231203000TZ:-430"},
        WriteCase{"SETHIGHTEMP:-55", "GETHIGHTEMP:", "AT+GETHIGHTEMP:-55;"},
        WriteCase{"SETLOWTEMP:-300", "GETLOWTEMP:", "AT+GETLOWTEMP:-300;"},
        WriteCase{"SETHIGHHUMI:95", "GETHIGHHUMI:", "AT+GETHIGHHUMI:95;"},
        WriteCase{"SETLOWHUMI:5", "GETLOWHUMI:", "AT+GETLOWHUMI:5;"},
        WriteCase{"KEYSTOPENABLESET:0", "KEYSTOPENABLEGET:", "AT+KEYSTOPENABLEGET:0;"},
        WriteCase{"SETMULTID:BootMode:1", "GETMULTID:BootMode:", "BootMode:1"},
        WriteCase{"SETMULTID:BootTime:20250101093000TZ:000",
                  "GETMULTID:BootTime:", "BootTime:20250101093000"},
        WriteCase{"SETPDFPWD:new pass", "GETPDFPWD:", "AT+GETPDFPWD:new pass;"},
        WriteCase{"SETMODE:2", "GETMODE:", "AT+GETMODE:2;"}));

TEST(LoggerCommandSet, ArgumentsTheLoggerCannotTakeAreRefusedAndChangeNothing) {
    // Each line breaks one rule: text for a number, no value at all, a unit or switch value that
    // is not accepted, a time without minutes and seconds, a month 13, and a boot time that lacks
    // its zone.
    const char* refused[] = {"SETTEMPPERIOD:ten",
                             "SETHIGHHUMI:",
                             "SETMULTID:UNIT:2",
                             "KEYSTOPENABLESET:yes",
                             "SETTIME:2024030514TZ:800",
                             "SETTIME:20241305140708TZ:800",
                             "SETMULTID:BootTime:20240306080000"};
    for (const char* command : refused) {
        LoggerState state;
        // A copy taken before the command, so the comparison holds whatever the defaults are.
        const LoggerState before = state;
        const QByteArray reply = answerCommand(state, QString::fromLatin1(command), kUtc).joined();
        EXPECT_FALSE(reply.contains("OK")) << command;
        EXPECT_EQ(state.intervalSeconds, before.intervalSeconds) << command;
        EXPECT_EQ(state.highHumi, before.highHumi) << command;
        EXPECT_EQ(state.unit, before.unit) << command;
        EXPECT_EQ(state.clockOffsetSeconds, before.clockOffsetSeconds) << command;
        EXPECT_EQ(state.bootTime, before.bootTime) << command;
    }
}

TEST(LoggerCommandSet, MaintenanceCommandsActOnTheLogger) {
    LoggerState state;
    // Both values differ from the defaults, 600 and QV0001, so that it shows which of them the
    // restore puts back.
    state.intervalSeconds = 60;
    state.deviceId = QStringLiteral("TH0042");
    EXPECT_EQ(answerCommand(state, QStringLiteral("REGENPDF:"), kUtc).joined(), "AT+REGENPDF:OK;");
    EXPECT_EQ(answerCommand(state, QStringLiteral("DEVRESTORE:"), kUtc).joined(),
              "AT+DEVRESTORE:OK;");
    EXPECT_EQ(answerCommand(state, QStringLiteral("DEVRESET:"), kUtc).joined(), "AT+DEVRESET:OK;");

    // The regeneration came before the restore and the reset, so a count of 1 also shows that
    // neither of them clears it.
    EXPECT_EQ(state.pdfRegenerations, 1);
    EXPECT_EQ(state.restores, 1);
    EXPECT_EQ(state.resets, 1);
    EXPECT_EQ(state.intervalSeconds, LoggerState{}.intervalSeconds); // factory setting again
    EXPECT_EQ(state.deviceId, QStringLiteral("TH0042"));             // identity kept
}

// --- The logger behind the simulated ports ---

class SimulatedLoggerTest : public ::testing::Test {
  protected:
    // Sends one HID command and gives every report the handler saw within `wait`.
    QStringList hidExchange(SimulatedLogger&, const QString& command,
                            std::chrono::milliseconds wait = 200ms) {
        // The port is opened at the first exchange and kept for the later ones, so a logger must
        // be plugged before that; with none listed, at(0) throws. Since the handler stays in
        // place, a late report turns up in a later exchange.
        if (!port) {
            const std::vector<HidDeviceInfo> found =
                bench.hid().enumerate(kFirstHidPair.vendorId, kFirstHidPair.productId);
            port = bench.hid().open(found.at(0));
            port->setInputHandler([this](const QByteArray& report) {
                std::lock_guard lock(mutex);
                // Drops the leading byte and the zero padding. Latin-1 turns each byte into one
                // character, so bytes above 0x7F can still be compared one by one.
                reports.append(QString::fromLatin1(report.mid(1)).remove(QChar(u'\0')));
                EXPECT_EQ(report.size(), 62);
                EXPECT_EQ(report.at(0), '\0');
            });
        }
        HidReport report{};
        const QByteArray bytes = command.toLatin1();
        // Byte 0 stays zero and the text starts at byte 1. The copy does not check the length, so
        // a command must be at least one byte shorter than the report.
        std::copy(bytes.begin(), bytes.end(), report.begin() + 1);
        port->send(report);
        // Moves virtual time on, which is what lets replies fall due. The lock is taken only
        // afterwards, because the handler needs the same mutex while reports arrive.
        bench.clock().sleep(wait);
        std::lock_guard lock(mutex);
        // Empties the list as it is handed over, so the next exchange does not see these reports
        // again.
        return std::exchange(reports, QStringList());
    }

    // Declared before the port so that it outlives it: members are destroyed in reverse order.
    SimulatorDesk bench;
    std::unique_ptr<HidPort> port;
    std::mutex mutex;
    QStringList reports;
};

TEST_F(SimulatedLoggerTest, AnswersOverHidAndRecordsEveryCommand) {
    SimulatedLogger& logger = bench.plugHid();
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETSN:")),
              QStringList{QStringLiteral("AT+GETSN:QV0001;")});
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+SETTEMPPERIOD:1200")),
              QStringList{QStringLiteral("AT+SETTEMPPERIOD:OK;")});
    EXPECT_EQ(logger.state().intervalSeconds, 1200);
    // The logger records commands as they were sent, with "AT+" and the argument.
    EXPECT_EQ(logger.receivedCommands(),
              (QStringList{QStringLiteral("AT+GETSN:"), QStringLiteral("AT+SETTEMPPERIOD:1200")}));
}

TEST_F(SimulatedLoggerTest, ClockRunsWithVirtualTime) {
    SimulatedLogger& logger = bench.plugHid();
    bench.clock().setNowUtc(kUtc);
    // Two seconds before the new year, so the three seconds below must carry through every field:
    // 23:59:58 becomes 00:00:01 on 1 January 2025.
    logger.setClock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), QStringLiteral("-330"));
    EXPECT_EQ(logger.clockString(), QStringLiteral("20241231235958TZ:-330"));
    bench.clock().sleep(3s);
    EXPECT_EQ(logger.clockString(), QStringLiteral("20250101000001TZ:-330"));
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETTIME:")),
              QStringList{QStringLiteral("20250101000001TZ:-330")});
}

TEST_F(SimulatedLoggerTest, ReplyComesWhenItsDelayHasPassed) {
    SimulatedLogger& logger = bench.plugHid();
    logger.delayReplyTo(QStringLiteral("GETSN:"), 1100ms);
    EXPECT_TRUE(hidExchange(logger, QStringLiteral("AT+GETSN:"), 1099ms).isEmpty());
    // The delay counts from the sending of the command and nothing is added to it: no reply after
    // 1099 ms, and the reply is there at 1100 ms.
    bench.clock().sleep(1ms);
    std::lock_guard lock(mutex);
    EXPECT_EQ(reports, QStringList{QStringLiteral("AT+GETSN:QV0001;")});
}

TEST_F(SimulatedLoggerTest, SilentCommandIsTakenButNotAnswered) {
    SimulatedLogger& logger = bench.plugHid();
    logger.noReplyTo(QStringLiteral("SETTIME:"));
    EXPECT_TRUE(
        hidExchange(logger, QStringLiteral("AT+SETTIME:20240101000000TZ:000"), 10s).isEmpty());
    // Only the silence is simulated; the write still took effect. The clock has run on for ten
    // seconds since, so just the date is compared.
    EXPECT_EQ(logger.clockString().left(8), QStringLiteral("20240101"));
    EXPECT_EQ(logger.receivedCommands().size(), 1);
}

TEST_F(SimulatedLoggerTest, ScriptedRepliesAndValuesReplaceTheNormalOnes) {
    SimulatedLogger& logger = bench.plugHid();
    // The 300 ms lie between the two replies: the first arrives within the 200 ms of the exchange,
    // the second only during the sleep that follows.
    logger.replyTo(QStringLiteral("SETTIME:"), {"AT+SETTIME:FAIL;", "AT+SETTIME:OK;"}, 300ms);
    // Replaces only the value; the reply keeps the normal form of its command, as in
    // "AT+GETTEMPPERIOD:ten;".
    logger.replyWithValue(QStringLiteral("GETTEMPPERIOD:"), "ten");
    logger.replyWithValue(QStringLiteral("GETSN:"), "QV\xB0\xFF");

    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+SETTIME:20240101000000TZ:000"), 200ms),
              QStringList{QStringLiteral("AT+SETTIME:FAIL;")});
    bench.clock().sleep(300ms);
    {
        std::lock_guard lock(mutex);
        // Takes the report out of the list, otherwise the next exchange would return it together
        // with its own.
        EXPECT_EQ(std::exchange(reports, {}), QStringList{QStringLiteral("AT+SETTIME:OK;")});
    }
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETTEMPPERIOD:")),
              QStringList{QStringLiteral("AT+GETTEMPPERIOD:ten;")});
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETSN:")),
              QStringList{QStringLiteral("AT+GETSN:QV\u00B0\u00FF;")});

    logger.clearFaults();
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETTEMPPERIOD:")),
              QStringList{QStringLiteral("AT+GETTEMPPERIOD:600;")});
}

TEST_F(SimulatedLoggerTest, LongestMatchingKnobWins) {
    SimulatedLogger& logger = bench.plugHid();
    // Both knobs match a read of the unit, and the longer text decides. The boot mode matches only
    // the shorter one and so stays unanswered.
    logger.noReplyTo(QStringLiteral("GETMULTID:"));
    logger.replyTo(QStringLiteral("GETMULTID:UNIT:"), {"UNIT:7"});
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETMULTID:UNIT:")),
              QStringList{QStringLiteral("UNIT:7")});
    EXPECT_TRUE(hidExchange(logger, QStringLiteral("AT+GETMULTID:BootMode:")).isEmpty());
}

TEST_F(SimulatedLoggerTest, LoggerThatVanishesMidCommandIsGoneForGood) {
    SimulatedLogger& logger = bench.plugHid();
    // Takes effect only when this command arrives, which is why the serial number can still be
    // read first.
    logger.vanishOn(QStringLiteral("GETTIME:"));
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETSN:")).size(), 1);
    EXPECT_TRUE(hidExchange(logger, QStringLiteral("AT+GETTIME:")).isEmpty());

    HidReport again{};
    again[1] = 'A';
    // The port object is still held by the test, but the device behind it is gone, so sending
    // reports a negative result.
    EXPECT_LT(port->send(again), 0);
    EXPECT_TRUE(bench.hid().enumerate(kFirstHidPair.vendorId, kFirstHidPair.productId).empty());
    EXPECT_FALSE(logger.present());
}

TEST_F(SimulatedLoggerTest, PendingReplyIsLostWhenThePortCloses) {
    SimulatedLogger& logger = bench.plugHid();
    logger.delayReplyTo(QStringLiteral("GETSN:"), 500ms);
    EXPECT_TRUE(hidExchange(logger, QStringLiteral("AT+GETSN:"), 100ms).isEmpty());
    // Closed at 100 ms with the reply due at 500 ms. The sleep goes well past that moment, so a
    // reply that was merely late would be seen.
    port->close();
    bench.clock().sleep(1s);
    std::lock_guard lock(mutex);
    EXPECT_TRUE(reports.isEmpty());
}

TEST(SimulatedSerial, ReplyLineEndsWhenTheReadTimeOutPassesWithoutAByte) {
    SimulatorDesk bench;
    SimulatedLogger& logger = bench.plugSerial();
    std::unique_ptr<SerialPort> port =
        bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms);
    ASSERT_TRUE(port->isOpen());

    ASSERT_TRUE(port->write("AT+GETTIME:"));
    // The desk's clock was not set in this test, so the time read shows that it starts at the same
    // moment as kUtc.
    EXPECT_EQ(port->readLine(), QByteArray("20240305140708TZ:800"));
    // The reply came after 5 ms; the read ended 100 ms after it.
    EXPECT_EQ(bench.clock().elapsed(), 105ms);

    // With nothing left to read, the call waits one full read time-out and gives an empty line:
    // 105 ms and another 100 ms make 205 ms.
    EXPECT_EQ(port->readLine(), QByteArray());
    EXPECT_EQ(bench.clock().elapsed(), 205ms);
    EXPECT_EQ(logger.receivedCommands(), QStringList{QStringLiteral("AT+GETTIME:")});
}

TEST(SimulatedSerial, LinesWithALineEndAreReadOneAtATime) {
    SimulatorDesk bench;
    SimulatedLogger& logger = bench.plugSerial();
    logger.setSerialLineEnd("\r\n");
    // With no time between them, both replies are waiting at 5 ms. The line end keeps them apart
    // and also ends each read at once, so no time-out is added to the elapsed time.
    logger.replyTo(QStringLiteral("SETPDFPWD:"), {"AT+SETPDFPWD:WAIT;", "AT+SETPDFPWD:OK;"}, 0ms);
    std::unique_ptr<SerialPort> port =
        bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms);

    port->write("AT+SETPDFPWD:abc");
    EXPECT_EQ(port->readLine(), QByteArray("AT+SETPDFPWD:WAIT;\r\n"));
    EXPECT_EQ(port->readLine(), QByteArray("AT+SETPDFPWD:OK;\r\n"));
    EXPECT_EQ(bench.clock().elapsed(), 5ms);
    EXPECT_EQ(logger.state().pdfPassword, QStringLiteral("abc"));
}

TEST(SimulatedSerial, NonUtf8BytesReachThePortUnchanged) {
    SimulatorDesk bench;
    SimulatedLogger& logger = bench.plugSerial();
    logger.replyWithValue(QStringLiteral("GETMODE:"), "\xFF\xFE");
    std::unique_ptr<SerialPort> port =
        bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms);
    port->write("AT+GETMODE:");
    // Compared as raw bytes, because these two are not valid UTF-8 and a decoding on the way would
    // change them.
    EXPECT_EQ(port->readLine(), QByteArray("AT+GETMODE:\xFF\xFE;"));
}

TEST(SimulatedSerial, UnpluggedLoggerTakesItsPortAway) {
    SimulatorDesk bench;
    SimulatedLogger& logger = bench.plugSerial();
    // A second port that has nothing to do with the logger, to show that only the logger's own
    // port leaves the list.
    bench.addPort(QStringLiteral("ttyS0"), QStringLiteral("Communications Port"));
    std::unique_ptr<SerialPort> port =
        bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms);
    logger.vanishOn(QStringLiteral("GETSN:"));

    // The port still exists when this write begins, so it succeeds; the command itself makes the
    // logger vanish, and the next write fails.
    EXPECT_TRUE(port->write("AT+GETSN:"));
    EXPECT_EQ(port->readLine(), QByteArray());
    EXPECT_FALSE(port->write("AT+GETSN:"));
    ASSERT_EQ(bench.serial().ports().size(), 1u);
    EXPECT_EQ(bench.serial().ports().front().name, QStringLiteral("ttyS0"));
    EXPECT_THROW(bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms),
                 SerialPortError);

    // Plugging the logger in again brings its port back beside the other one.
    logger.plug();
    EXPECT_EQ(bench.serial().ports().size(), 2u);
}

TEST(SimulatedSerial, PortsThatRefuseOrOpenClosed) {
    SimulatorDesk bench;
    bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"), {},
                     {.refusesToOpen = true});
    bench.addPort(QStringLiteral("ttyACM1"), QStringLiteral("GD32"), {.opensClosed = true});

    EXPECT_THROW(bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms),
                 SerialPortError);
    // Unlike a refusal, this gives a port object without an exception, so a caller has to ask
    // isOpen before using it.
    std::unique_ptr<SerialPort> closed =
        bench.serial().open(QStringLiteral("ttyACM1"), 115200, 100ms, 100ms);
    EXPECT_FALSE(closed->isOpen());
    EXPECT_FALSE(closed->write("AT+GETSN:"));
    // The refused attempt is counted too.
    EXPECT_EQ(bench.serial().openCount(QStringLiteral("ttyACM0")), 1);
}

// --- Knobs for loggers that misbehave ---

TEST(LoggerCommandSet, EveryWriteAndMaintenanceReplyNamesItsCommand) {
    // The reply repeats the command up to its argument and puts OK there. GETMULTID's counterpart
    // keeps its second key, as in SETMULTID:UNIT:OK, and a time is dropped whole although it
    // contains a colon itself.
    const struct {
        const char* command;
        const char* reply;
    } cases[] = {
        {"SETMULTID:UNIT:1", "AT+SETMULTID:UNIT:OK;"},
        {"SETTEMPPERIOD:600", "AT+SETTEMPPERIOD:OK;"},
        {"SETDSTARTTIME:0", "AT+SETDSTARTTIME:OK;"},
        {"SETTIME:20240101000000TZ:000", "AT+SETTIME:OK;"},
        {"SETHIGHTEMP:300", "AT+SETHIGHTEMP:OK;"},
        {"SETLOWTEMP:-100", "AT+SETLOWTEMP:OK;"},
        {"SETHIGHHUMI:80", "AT+SETHIGHHUMI:OK;"},
        {"SETLOWHUMI:20", "AT+SETLOWHUMI:OK;"},
        {"KEYSTOPENABLESET:1", "AT+KEYSTOPENABLESET:OK;"},
        {"SETMULTID:BootMode:1", "AT+SETMULTID:BootMode:OK;"},
        {"SETMULTID:BootTime:20240101000000TZ:000", "AT+SETMULTID:BootTime:OK;"},
        {"SETPDFPWD:abc", "AT+SETPDFPWD:OK;"},
        {"SETMODE:2", "AT+SETMODE:OK;"},
        {"REGENPDF:", "AT+REGENPDF:OK;"},
        {"DEVRESTORE:", "AT+DEVRESTORE:OK;"},
        {"DEVRESET:", "AT+DEVRESET:OK;"},
    };
    for (const auto& c : cases) {
        LoggerState state;
        EXPECT_EQ(answerCommand(state, QString::fromLatin1(c.command), kUtc).joined(),
                  QByteArray(c.reply));
    }
}

TEST_F(SimulatedLoggerTest, ALateReplyArrivesAfterTheNextCommandAndNamesItsOwn) {
    SimulatedLogger& logger = bench.plugHid();
    // Sent at 0 ms and due at 300 ms, the reply misses the first window of 200 ms. It falls into
    // the second, which ends at 400 ms, after the prompt reply to SETTIME.
    logger.delayReplyTo(QStringLiteral("SETTEMPPERIOD:"), 300ms);
    EXPECT_TRUE(hidExchange(logger, QStringLiteral("AT+SETTEMPPERIOD:600")).isEmpty());
    EXPECT_EQ(
        hidExchange(logger, QStringLiteral("AT+SETTIME:20240101000000TZ:000")),
        (QStringList{QStringLiteral("AT+SETTIME:OK;"), QStringLiteral("AT+SETTEMPPERIOD:OK;")}));
}

TEST_F(SimulatedLoggerTest, AnErrorReplyRefusesTheCommandOverHid) {
    SimulatedLogger& logger = bench.plugHid();
    // Without a text of its own the refusal reads ERR; the next line supplies one, and it appears
    // in the same place.
    logger.errorReplyTo(QStringLiteral("SETTEMPPERIOD:"));
    logger.errorReplyTo(QStringLiteral("GETSN:"), "error");
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+SETTEMPPERIOD:1200")),
              QStringList{QStringLiteral("AT+SETTEMPPERIOD:ERR;")});
    EXPECT_EQ(logger.state().intervalSeconds, 600); // not carried out
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+GETSN:")),
              QStringList{QStringLiteral("AT+GETSN:error;")});
    // A command without a knob is answered as usual.
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+SETDSTARTTIME:60")),
              QStringList{QStringLiteral("AT+SETDSTARTTIME:OK;")});
}

TEST(SimulatedSerial, AnErrorReplyIsOneLineInTheSameForm) {
    SimulatorDesk bench;
    SimulatedLogger& logger = bench.plugSerial();
    logger.setSerialLineEnd("\r\n");
    logger.errorReplyTo(QStringLiteral("SETTIME:"), "ERROR");
    std::unique_ptr<SerialPort> port =
        bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms);
    const QString clockBefore = logger.clockString();
    port->write("AT+SETTIME:20240101000000TZ:000");
    EXPECT_EQ(port->readLine(), QByteArray("AT+SETTIME:ERROR;\r\n"));
    // The date would have become 20240101 if the refused command had been carried out. The time of
    // day is left out because the read let the clock run on.
    EXPECT_EQ(logger.clockString().left(8), clockBefore.left(8));
}

TEST_F(SimulatedLoggerTest, PasswordEchoAnswersAnotherCommand) {
    SimulatedLogger& logger = bench.plugHid();
    logger.state().pdfPassword = QStringLiteral("Zq7");
    // The command is carried out, but its reply is the one a password read would give, with the
    // password held in the state.
    logger.passwordEchoTo(QStringLiteral("SETTIME:"));
    EXPECT_EQ(hidExchange(logger, QStringLiteral("AT+SETTIME:20240101000000TZ:000")),
              QStringList{QStringLiteral("AT+GETPDFPWD:Zq7;")});
    EXPECT_EQ(logger.clockString().left(8), QStringLiteral("20240101")); // carried out
}

TEST_F(SimulatedLoggerTest, AChatteringHidLoggerKeepsSendingReports) {
    SimulatedLogger& logger = bench.plugHid();
    logger.chatter("NOTICE", 50ms);
    const QStringList seen = hidExchange(logger, QStringLiteral("AT+GETSN:"), 200ms);
    // Notices fall due at 50, 100, 150 and 200 ms, the last exactly at the end of the wait; the
    // reply to the command is the fifth report.
    EXPECT_EQ(seen.size(), 5);
    EXPECT_TRUE(seen.contains(QStringLiteral("AT+GETSN:QV0001;")));
    EXPECT_EQ(seen.count(QStringLiteral("NOTICE")), 4);

    logger.stopChattering();
    // No virtual time passes here, so the reply is not due yet. The half second that follows would
    // bring ten more notices if the chatter were still running.
    EXPECT_TRUE(hidExchange(logger, QStringLiteral("AT+SETTEMPPERIOD:60"), 0ms).isEmpty());
    bench.clock().sleep(500ms);
    std::lock_guard lock(mutex);
    EXPECT_EQ(reports, QStringList{QStringLiteral("AT+SETTEMPPERIOD:OK;")});
}

class ChatteringSerial : public ::testing::Test {
  protected:
    std::unique_ptr<SerialPort> openPort() {
        return bench.serial().open(QStringLiteral("ttyACM0"), 115200, 100ms, 100ms);
    }

    SimulatorDesk bench;
    // Initialised from the desk, which must therefore be declared first.
    SimulatedLogger& logger = bench.plugSerial();
};

TEST_F(ChatteringSerial, LinesKeepComingOnPortsOpenedBeforeAndAfter) {
    logger.setSerialLineEnd("\r\n");
    std::unique_ptr<SerialPort> before = openPort();
    logger.chatter("NOTICE", 20ms);
    std::unique_ptr<SerialPort> after = openPort();
    for (SerialPort* port : {before.get(), after.get()}) {
        for (int line = 0; line < 3; ++line) {
            EXPECT_EQ(port->readLine(), QByteArray("NOTICE\r\n"));
        }
    }
    // Six lines are read in the time of three: each port gets its own copy, so the second port's
    // lines were already waiting when the first had been read.
    EXPECT_EQ(bench.clock().elapsed(), 60ms);

    logger.clearFaults();
    EXPECT_EQ(before->readLine(), QByteArray());
}

TEST_F(ChatteringSerial, AnEndlessLineIsHandedOutInReadsOfAtMostTwoReadTimeOuts) {
    std::unique_ptr<SerialPort> port = openPort();
    logger.sendEndlessLine(1ms);
    for (int read = 1; read <= 3; ++read) {
        // Bytes keep coming before the read time-out of 100 ms can pass, and no line end arrives,
        // so the read is cut off after twice that time and the next one goes on from there.
        const QByteArray piece = port->readLine();
        EXPECT_FALSE(piece.contains('\n'));
        EXPECT_GE(piece.size(), 1900);
        EXPECT_EQ(bench.clock().elapsed(), read * 200ms);
    }
}

TEST_F(ChatteringSerial, ALongLineIsHandedOutInPiecesOfAtMost4096Bytes) {
    std::unique_ptr<SerialPort> port = openPort();
    // At 1000 bytes a millisecond the fifth piece passes the limit of 4096, so the read ends by
    // size long before any time-out.
    logger.chatter(QByteArray(1000, 'x'), 1ms); // no line end: the logger's replies have none
    const QByteArray piece = port->readLine();
    EXPECT_EQ(piece.size(), kMaxSerialLineBytes);
    EXPECT_LT(bench.clock().elapsed(), 10ms);
}

TEST_F(ChatteringSerial, AWaitForOkEndsWithinTheHidBound) {
    logger.setSerialLineEnd("\r\n");
    for (const bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless line" : "chatter");
        // A new port for each round, so lines left over from the chatter are not read in the
        // second one.
        std::unique_ptr<SerialPort> port = openPort();
        if (endless) {
            logger.sendEndlessLine(1ms);
        } else {
            // An OK, but for another command; the wait must not take it for the answer to SETTIME.
            logger.chatter("AT+SETTEMPPERIOD:OK;", 30ms);
        }
        // Set again in each round because clearFaults at the end removes it together with the
        // noise.
        logger.noReplyTo(QStringLiteral("SETTIME:"));
        // Virtual time runs on from round to round, so each wait is measured from its own start.
        const auto start = bench.clock().elapsed();
        port->write("AT+SETTIME:20240101000000TZ:000");
        const AckOutcome outcome = waitForOkSerial(
            Command::SetTime, [&] { return QString::fromUtf8(port->readLine()); }, bench.clock());
        EXPECT_EQ(outcome, AckOutcome::NoReply);
        EXPECT_LE(bench.clock().elapsed() - start, kSerialOkTimeLimit);
        logger.clearFaults();
    }
}

// --- Listed devices that refuse to open ---

TEST(SimulatedDevicesThatRefuse, AreListedUnderTheirNodeButCannotBeOpened) {
    SimulatorDesk bench;
    // The device is still listed, here under the given path; only opening it fails, and HID and
    // serial each throw their own exception type.
    bench.plugHid(kFirstHidPair, {}, {.failsToOpen = true, .path = QStringLiteral("/dev/hidraw3")});
    bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"), {},
                     {.refusesToOpen = true, .location = QStringLiteral("/dev/ttyACM0")});

    const std::vector<HidDeviceInfo> hid =
        bench.hid().enumerate(kFirstHidPair.vendorId, kFirstHidPair.productId);
    ASSERT_EQ(hid.size(), 1u);
    EXPECT_EQ(hid.front().path, QStringLiteral("/dev/hidraw3"));
    EXPECT_THROW(bench.hid().open(hid.front()), HidPlatformError);

    const std::vector<SerialPortInfo> ports = bench.serial().ports();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports.front().location, QStringLiteral("/dev/ttyACM0"));
    EXPECT_THROW(bench.serial().open(ports.front().name, 115200, 100ms, 100ms), SerialPortError);
}

} // namespace
