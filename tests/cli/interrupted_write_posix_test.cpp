// Ctrl-C during a write: the first lets the write in progress run to its end, the second stops
// it before its next command with its link closed, says which settings were sent, and the
// exit code says so; the station writes a FAIL row for each logger it stopped.
#include "cli/exit_codes.h"
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/writable_record.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Raises real signals in the test process at the moment a simulated logger receives a chosen
// command, then checks where the run stopped and what it reported. whenReceived() ties
// sendSignals() to the command and CliRunner::run() returns when the run is over, so no timing is
// involved. The last command the logger received shows where the run stopped; the exit code, the
// messages and the run log show what the user is told. One signal must change nothing, two must
// stop the run before its next command.
class InterruptedWrite : public ::testing::Test {
  protected:
    QString plan() {
        const SETTINGDATA record = writableRecord();
        const QString path = folder.filePath("plan.ftpl");
        // Saved with the secrets of the member `cli`, so it suits the tests that run that one; the
        // looping tests build their own runners and save with theirs.
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    static void sendSignals(int count) {
        for (int signal = 0; signal < count; ++signal) {
            // Two signals are one SIGINT and one SIGTERM, so the tests also show that the two
            // kinds are counted together. raise() returns only after the handler has run. Raised
            // outside a run, with no handler in place, either signal would by default end the test
            // program.
            std::raise(signal % 2 == 0 ? SIGINT : SIGTERM);
        }
    }

    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

TEST_F(InterruptedWrite, ASecondSignalAfterAnyCommandStopsTheWriteBeforeTheNext) {
    // In the order a write sends them, since the position in this list gives the expected number
    // of settings below.
    const QStringList commands = {
        "GETMODE:",    "SETMULTID:UNIT:",   "SETTEMPPERIOD:",      "SETDSTARTTIME:",
        "SETTIME:",    "SETHIGHTEMP:",      "SETLOWTEMP:",         "SETHIGHHUMI:",
        "SETLOWHUMI:", "KEYSTOPENABLESET:", "SETMULTID:BootMode:", "SETPDFPWD:",
        "DEVRESET:"};
    for (qsizetype index = 0; index < commands.size(); ++index) {
        const QString& name = commands[index];
        SCOPED_TRACE(name.toStdString());
        SimulatorDesk desk;
        CliRunner runner(desk);
        SimulatedLogger& logger = desk.plugHid();
        const QString path = folder.filePath("plan.ftpl");
        SETTINGDATA record;
        record.h1humi = 80;
        record.l1humi = 20;
        ASSERT_TRUE(saveTemplateFile(path, record, runner.secrets()).ok());
        // The signals arrive while the logger takes the command, so this command has already been
        // sent and its setting counts as sent.
        logger.whenReceived(name, [] { sendSignals(2); });

        const CliRunner::Result result = runner.run({"write", path});

        EXPECT_EQ(result.code, ExitInterrupted) << result.err.toStdString();
        EXPECT_TRUE(logger.receivedCommands().last().startsWith("AT+" + name))
            << logger.receivedCommands().last().toStdString();
        // The settings before this command and the command's own were sent.
        const int settingsSent = index == commands.size() - 1 ? 11 : static_cast<int>(index);
        // GETMODE: sets nothing, so the position equals the settings sent: 0 at GETMODE:, 1 at
        // SETMULTID:UNIT:, 11 at SETPDFPWD:. At DEVRESET: all 11 are out, so the message speaks of
        // the read-back that did not happen and gives no count.
        if (name != "DEVRESET:") {
            EXPECT_TRUE(result.err.contains(
                QStringLiteral("interrupted after %1 of 11 settings").arg(settingsSent)))
                << result.err.toStdString();
        } else {
            EXPECT_TRUE(result.err.contains("written, but stopped before the read-back"))
                << result.err.toStdString();
        }
    }
}

// A second signal during the read-back stops it at its next command: everything was written,
// nothing was compared, and the result says so rather than passing.
TEST_F(InterruptedWrite, ASecondSignalDuringTheReadBackStopsItAndSaysWhatIsTrue) {
    // The read-back's commands, but its last: after that one no command is left to stop at.
    const QStringList readBack = {
        "GETSN:",      "GETMULTID:UNIT:",   "GETTEMPPERIOD:",     "GETDSTARTTIME:",
        "GETTIME:",    "GETHIGHTEMP:",      "GETLOWTEMP:",        "GETHIGHHUMI:",
        "GETLOWHUMI:", "KEYSTOPENABLEGET:", "GETMULTID:BootMode:"};
    for (const QString& name : readBack) {
        for (const bool station : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (station ? " provision" : " write"));
            SimulatorDesk desk;
            CliRunner runner(desk);
            SimulatedLogger& logger = desk.plugHid();
            const QString path = folder.filePath("plan.ftpl");
            ASSERT_TRUE(saveTemplateFile(path, writableRecord(), runner.secrets()).ok());
            // The first read asks for it once, the read-back a second time.
            int received = 0;
            logger.whenReceived(name, [&received] {
                if (++received == 2) {
                    sendSignals(2);
                }
            });
            const QString log = folder.filePath(name.left(8) + "-runs.csv");
            const QStringList arguments =
                station ? QStringList{"provision", path, "--log", log, "--count", "1"}
                        : QStringList{"write", path};

            const CliRunner::Result result = runner.run(arguments);

            EXPECT_EQ(result.code, ExitInterrupted) << result.err.toStdString();
            // Exactly two: the first read got past this command unharmed, and the stopped
            // read-back did not ask again.
            EXPECT_EQ(received, 2);
            EXPECT_TRUE(logger.receivedCommands().last().startsWith("AT+" + name))
                << logger.receivedCommands().join(' ').toStdString();
            // The write's message, or the station's FAIL line with its step.
            const QString said = station ? result.out : result.err;
            EXPECT_TRUE(said.contains(station ? "verify: written; the read-back was stopped"
                                              : ": written; the read-back was stopped"))
                << said.toStdString();
            // That hint belongs to a write cut short; here all settings were sent.
            EXPECT_FALSE(result.err.contains("settings sent are listed"))
                << result.err.toStdString();
            if (station) {
                QFile file(log);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_TRUE(QString::fromUtf8(file.readAll())
                                .contains(",FAIL,verify: written; the read-back was stopped,"));
            }
        }
    }
}

TEST_F(InterruptedWrite, TheMessageNamesTheSettingsSent) {
    SimulatedLogger& logger = bench.plugSerial();
    logger.whenReceived("SETTIME:", [] { sendSignals(2); });

    const CliRunner::Result result = cli.run({"write", plan()});

    EXPECT_EQ(result.code, ExitInterrupted);
    // Over serial the same record makes 7 settings, where HID makes 11, and the temperature unit
    // is not among them, so three are sent once the clock is.
    EXPECT_TRUE(result.err.contains("interrupted after 3 of 7 settings; sent: recording "
                                    "interval, start delay, clock"))
        << result.err.toStdString();
    // Checks at the logger itself what the message claims.
    EXPECT_FALSE(logger.receivedCommands().join(' ').contains("SETHIGHTEMP"));
}

TEST_F(InterruptedWrite, OneSignalLetsTheWriteRunToItsEnd) {
    SimulatedLogger& logger = bench.plugHid();
    logger.whenReceived("SETTIME:", [] { sendSignals(1); });

    const CliRunner::Result result = cli.run({"write", plan()});

    EXPECT_EQ(result.code, ExitDone) << result.err.toStdString();
    // DEVRESET: is the last command of a write, so its arrival shows that the write was not cut
    // short. The delay of 1800 s, 30 minutes, shows that the logger took the setting.
    EXPECT_TRUE(logger.receivedCommands().contains("AT+DEVRESET:"));
    EXPECT_EQ(logger.state().delaySeconds, 1800);
}

TEST_F(InterruptedWrite, TheStationLogsAFailRowForALoggerItStops) {
    SimulatedLogger& logger = bench.plugHid();
    logger.whenReceived("SETHIGHTEMP:", [] { sendSignals(2); });
    const QString log = folder.filePath("runs.csv");

    const CliRunner::Result result = cli.run({"provision", plan(), "--log", log});

    EXPECT_EQ(result.code, ExitInterrupted) << result.err.toStdString();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(file.readAll());
    // The opening quote is expected because this message contains commas and would otherwise split
    // into several CSV columns; the read-back's message has none and stands unquoted.
    EXPECT_TRUE(rows.contains(",FAIL,\"write: interrupted after 5 of 11 settings; sent: "
                              "temperature unit, recording interval, start delay, clock, high "
                              "temperature"))
        << rows.toStdString();
}

} // namespace
