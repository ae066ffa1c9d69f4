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

    // The window's verdict: the one box a fresh window shows for `command` against a logger
    // that misbehaves as the scenario says.
    QString windowBox(const Scenario& s, const std::function<void(MainDlg&)>& command) {
        LoggerBench windowBench;
        ConnectionManager windowLink(windowBench.hid(), windowBench.serial(), windowBench.clock(),
                                     capture.trace);
        RecordingDialogs windowDialogs;
        MainDlg other(AppContext{settingData, deviceMode, windowBench.clock(), windowDialogs,
                                 capture.trace, windowLink, secrets});
        other.present(QSize(1366, 768));
        QCoreApplication::processEvents();
        s.misbehave(s.plug(windowBench));
        command(other);
        EXPECT_EQ(windowDialogs.boxes.size(), 1u);
        return windowDialogs.boxes.empty() ? QString() : windowDialogs.boxes[0].text;
    }

    // The command line's verdict for the same scenario.
    CliRunner::Result cliResult(const Scenario& s, const QStringList& arguments,
                                const std::function<QStringList(CliRunner&)>& more = {}) {
        LoggerBench cliBench;
        CliRunner cli(cliBench);
        s.misbehave(s.plug(cliBench));
        return cli.run(more ? arguments + more(cli) : arguments);
    }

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
        EXPECT_EQ(windowBox(s,
                            [](MainDlg& window) {
                                window.recIntervalEntry->setText("10");
                                window.startDelayEntry->setText("30");
                                window.h1Entry->setText("25");
                                window.l1Entry->setText("-5");
                                window.saveDeviceSetting();
                            }),
                  s.box);
        const CliRunner::Result result =
            cliResult(s, {"write"}, [this](CliRunner& cli) { return QStringList{plan(cli)}; });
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
        EXPECT_EQ(windowBox(s, [](MainDlg& window) { window.readDeviceSetting(); }), s.box);
        const CliRunner::Result result = cliResult(s, {"read"});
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
