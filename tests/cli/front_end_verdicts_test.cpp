// The window and kelvane-cli run the same sequences: a misbehaving logger gets the same
// verdict from both, a box in the window and the same text with an exit code on the terminal.
#include "config/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/window_fixture.h"

#include <QLineEdit>
#include <functional>

namespace {

struct Scenario {
    const char* what;
    std::function<SimulatedLogger&(LoggerBench&)> plug;
    std::function<void(SimulatedLogger&)> misbehave;
    QString box;  // the window's box, and the text on standard error
    int exitCode; // kelvane-cli's verdict
};

SimulatedLogger& hidLogger(LoggerBench& bench) {
    return bench.plugHid();
}
SimulatedLogger& serialLogger(LoggerBench& bench) {
    return bench.plugSerial();
}

class FrontEndVerdicts : public WindowFixture {
  protected:
    FrontEndVerdicts() { startUp(); }

    QString plan(CliRunner& cli) {
        SETTINGDATA record;
        record.h1temp = 250;
        record.l1temp = -50;
        const QString path = folder.filePath("plan.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(FrontEndVerdicts, WritesEndAlikeInTheWindowAndOnTheCommandLine) {
    const std::vector<Scenario> scenarios = {
        {"refused clock over HID", hidLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETTIME:"); }, "Setup device failed.", 3},
        {"refused clock over serial", serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETTIME:"); }, "Setup device failed.", 3},
        {"late OK of another command", hidLogger,
         [](SimulatedLogger& l) { l.replyTo("SETTIME:", {"AT+SETTEMPPERIOD:OK;"}); },
         "Setup device failed.", 3},
        {"refused high limit over serial", serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETHIGHTEMP:"); }, "Setup device failed.", 3},
        {"refused password over HID", hidLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETPDFPWD:"); }, "Setup device failed.", 3},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        // The window.
        LoggerBench windowBench;
        ConnectionManager windowLink(windowBench.hid(), windowBench.serial(), windowBench.clock(),
                                     capture.trace);
        RecordingDialogs windowDialogs;
        MainDlg other(AppContext{settingData, deviceMode, windowBench.clock(), windowDialogs,
                                 capture.trace, windowLink, secrets});
        other.present(QSize(1366, 768));
        QCoreApplication::processEvents();
        other.recIntervalEntry->setText("10");
        other.startDelayEntry->setText("30");
        other.h1Entry->setText("25");
        other.l1Entry->setText("-5");
        s.misbehave(s.plug(windowBench));
        other.saveDeviceSetting();
        ASSERT_EQ(windowDialogs.boxes.size(), 1u);
        EXPECT_EQ(windowDialogs.boxes[0].text, s.box);

        // The command line.
        LoggerBench cliBench;
        CliRunner cli(cliBench);
        s.misbehave(s.plug(cliBench));
        const CliRunner::Result result = cli.run({"write", plan(cli)});
        EXPECT_EQ(result.code, s.exitCode);
        EXPECT_TRUE(result.err.contains(s.box)) << result.err.toStdString();
    }
}

TEST_F(FrontEndVerdicts, ReadsEndAlikeInTheWindowAndOnTheCommandLine) {
    const std::vector<Scenario> scenarios = {
        {"silent device ID", hidLogger, [](SimulatedLogger& l) { l.noReplyTo("GETSN:"); },
         "Read device failed.", 3},
        {"refused high limit", serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("GETHIGHTEMP:"); }, "Read device failed.", 3},
        {"vanishes mid-read", hidLogger, [](SimulatedLogger& l) { l.vanishOn("GETTIME:"); },
         "Read device failed.", 3},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        LoggerBench windowBench;
        ConnectionManager windowLink(windowBench.hid(), windowBench.serial(), windowBench.clock(),
                                     capture.trace);
        RecordingDialogs windowDialogs;
        MainDlg other(AppContext{settingData, deviceMode, windowBench.clock(), windowDialogs,
                                 capture.trace, windowLink, secrets});
        other.present(QSize(1366, 768));
        QCoreApplication::processEvents();
        s.misbehave(s.plug(windowBench));
        other.readDeviceSetting();
        ASSERT_EQ(windowDialogs.boxes.size(), 1u);
        EXPECT_EQ(windowDialogs.boxes[0].text, s.box);

        LoggerBench cliBench;
        CliRunner cli(cliBench);
        s.misbehave(s.plug(cliBench));
        const CliRunner::Result result = cli.run({"read"});
        EXPECT_EQ(result.code, s.exitCode);
        EXPECT_TRUE(result.err.contains(s.box)) << result.err.toStdString();
    }
}

TEST_F(FrontEndVerdicts, ALoggerThatCannotBeOpenedIsReportedByBoth) {
    bench.plugHid(kFirstHidPair, {}, SimulatedHidOptions{true, true, "/dev/hidraw5"});

    window.readDeviceSetting();
    window.regeneratePDF();

    ASSERT_EQ(dialogs.boxes.size(), 2u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.title, "Hint");
        EXPECT_TRUE(box.text.contains("/dev/hidraw5")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("docs/device-access.md"));
    }

    CliRunner cli(bench);
    const CliRunner::Result result = cli.run({"regenerate-pdf"});
    EXPECT_EQ(result.code, 5);
    EXPECT_TRUE(result.err.contains("/dev/hidraw5"));
}

} // namespace
