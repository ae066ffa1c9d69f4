// The window and kelvane-cli run the same sequences and get the same ending from them; each
// says it its own way: the window with its box, the command line with the cause in words and
// an exit code.
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/window_fixture.h"

#include <QLineEdit>
#include <functional>

namespace {

// Plays one faulty simulated logger to the window and to the command line and checks that both
// report the fault. A scenario pairs a way of plugging a logger in with a fault to set on it;
// windowBoxes() shows that pair to a fresh MainDlg and collects the box texts, while a CliRunner
// on another desk yields the exit code and standard error. The later tests cross a table of reply
// texts, thinned out by triedOn(), with tables of logger commands. The last test instead runs both
// front ends against the fixture's own bench.
struct Scenario {
    const char* what;
    std::function<SimulatedLogger&(SimulatorDesk&)> plug;
    std::function<void(SimulatedLogger&)> misbehave;
    QString box;     // the window's box
    QString message; // kelvane-cli's line on standard error
    int exitCode;    // kelvane-cli's verdict
};

// Wrapped in a free function so that the tables can hold it as a plug; the last test calls
// plugHid() directly because it has options to pass.
SimulatedLogger& hidLogger(SimulatorDesk& bench) {
    return bench.plugHid();
}
SimulatedLogger& serialLogger(SimulatorDesk& bench) {
    return bench.plugSerial();
}

class FrontEndVerdicts : public WindowFixture {
  protected:
    FrontEndVerdicts() { startUp(); }

    // The texts of the boxes a fresh window shows for `command` (once its logger command, if
    // it starts one, has ended) against a logger plugged in
    // by `plug` that misbehaves as `misbehave` says.
    QStringList windowBoxes(const std::function<SimulatedLogger&(SimulatorDesk&)>& plug,
                            const std::function<void(SimulatedLogger&)>& misbehave,
                            const std::function<void(MainDlg&)>& command) {
        // Declared in order of dependence: locals are destroyed in reverse, so the window goes
        // first, then its dialogs, its link and last the desk.
        SimulatorDesk windowBench;
        ConnectionManager windowLink(windowBench.hid(), windowBench.serial(), windowBench.clock(),
                                     capture.trace);
        RecordingDialogs windowDialogs;
        // Settings, mode, trace, secrets and audit folder come from the fixture and are the same
        // ones for every call within a test. The desk, the link and the dialogs are new each time,
        // so no box, logger or fault from an earlier scenario can show up in this one.
        MainDlg other(AppContext{settingData, deviceMode, windowBench.clock(), windowDialogs,
                                 capture.trace, windowLink, secrets, auditFolder.audit});
        other.present(QSize(1366, 768));
        QCoreApplication::processEvents();
        // The logger is plugged in once the window is up, and its fault is set before the command
        // starts, since a fault set later could miss the reply it is meant to spoil.
        misbehave(plug(windowBench));
        // The boxes are read only after this returns; read sooner, a box that the command shows at
        // its end would be missing.
        clickAndWait(other, [&] { command(other); });
        QStringList texts;
        for (const RecordingDialogs::Box& box : windowDialogs.boxes) {
            texts.append(box.text);
        }
        return texts;
    }

    // The window's verdict: the one box it shows for the scenario.
    QString windowBox(const Scenario& s, const std::function<void(MainDlg&)>& command) {
        const QStringList boxes = windowBoxes(s.plug, s.misbehave, command);
        EXPECT_EQ(boxes.size(), 1);
        // value(0) gives an empty string for an empty list, where indexing would go out of bounds,
        // so a window that shows no box ends in failed expectations and the loop goes on to the
        // next scenario.
        return boxes.value(0);
    }

    // The command line's verdict for the same scenario.
    CliRunner::Result cliResult(const Scenario& s, const QStringList& arguments,
                                const std::function<QStringList(CliRunner&)>& more = {}) {
        // The fault is played again to a new logger on a new desk, so nothing the window wrote to
        // its logger can affect this run.
        SimulatorDesk cliBench;
        CliRunner cli(cliBench);
        s.misbehave(s.plug(cliBench));
        // `more` supplies arguments that can only be made once the runner exists, such as the path
        // from plan(), which saves with the runner's secrets. Left out, it is an empty function,
        // tests false, and the arguments go as they are.
        return cli.run(more ? arguments + more(cli) : arguments);
    }

    QString plan(CliRunner& cli) {
        SETTINGDATA record;
        // Limits are held in tenths of a degree: 250 is the 25 and -50 the -5 that the write tests
        // type into the window, so both front ends send the same limits. Fields not set here keep
        // the defaults of SETTINGDATA.
        record.h1temp = 250;
        record.l1temp = -50;
        const QString path = folder.filePath("plan.ftpl");
        // Saved with the secrets of the runner that will read the file, hence the parameter. The
        // path is the same on each call, so a later scenario replaces the file of the one before.
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(FrontEndVerdicts, WritesEndAlikeInTheWindowAndOnTheCommandLine) {
    // In the late OK case the logger answers SETTIME: with the acknowledgement of SETTEMPPERIOD:.
    // That must not count as an answer at all, so the expected cause is a timeout after 0.8 s,
    // neither a success nor a refusal. The vanishing logger fails in the link itself and has a
    // cause of its own, yet shares the box and exit code 3 with the others.
    const std::vector<Scenario> scenarios = {
        {"refused clock over HID", hidLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETTIME:"); }, "Setup device failed.",
         "QV0001: the logger refused SETTIME:", 3},
        {"refused clock over serial", serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETTIME:"); }, "Setup device failed.",
         "QV0001: the logger refused SETTIME:", 3},
        {"late OK of another command", hidLogger,
         [](SimulatedLogger& l) { l.replyTo("SETTIME:", {"AT+SETTEMPPERIOD:OK;"}); },
         "Setup device failed.", "QV0001: no reply to SETTIME: within 0.8 s", 3},
        {"refused high limit over serial", serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETHIGHTEMP:"); }, "Setup device failed.",
         "QV0001: the logger refused SETHIGHTEMP:", 3},
        {"refused password over HID", hidLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETPDFPWD:"); }, "Setup device failed.",
         "QV0001: the logger refused SETPDFPWD:", 3},
        {"vanishes mid-write", hidLogger, [](SimulatedLogger& l) { l.vanishOn("SETHIGHTEMP:"); },
         "Setup device failed.", "QV0001: the HID device did not take the command", 3},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(windowBox(s,
                            [](MainDlg& window) {
                                window.control<QLineEdit>(u"recIntervalEntry").setText("10");
                                window.control<QLineEdit>(u"startDelayEntry").setText("30");
                                window.control<QLineEdit>(u"h1Entry").setText("25");
                                window.control<QLineEdit>(u"l1Entry").setText("-5");
                                window.saveDeviceSetting();
                            }),
                  s.box);
        const CliRunner::Result result =
            cliResult(s, {"write"}, [this](CliRunner& cli) { return QStringList{plan(cli)}; });
        EXPECT_EQ(result.code, s.exitCode);
        // The whole of standard error is compared, so a second line or a missing line end fails
        // the test too.
        EXPECT_EQ(result.err, "kelvane-cli: " + s.message + "\n");
    }
}

TEST_F(FrontEndVerdicts, ReadsEndAlikeInTheWindowAndOnTheCommandLine) {
    // The name at the head of a message depends on how far the read got. With GETSN: unanswered
    // the ID is not known and the logger goes by its port, sim-hid-0; in the later cases the ID
    // has been read and the message says QV0001. The last case gets a reply whose value cannot be
    // parsed, which ends the read just as a refusal does.
    const std::vector<Scenario> scenarios = {
        {"silent device ID", hidLogger, [](SimulatedLogger& l) { l.noReplyTo("GETSN:"); },
         "Read device failed.", "sim-hid-0: no reply to GETSN: within 1.2 s", 3},
        {"silent password", hidLogger, [](SimulatedLogger& l) { l.noReplyTo("GETPDFPWD:"); },
         "Read device failed.", "QV0001: no reply to GETPDFPWD: within 0.2 s", 3},
        {"refused high limit", serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("GETHIGHTEMP:"); }, "Read device failed.",
         "QV0001: the logger refused GETHIGHTEMP:", 3},
        {"a start delay that is no number", hidLogger,
         [](SimulatedLogger& l) { l.replyWithValue("GETDSTARTTIME:", "soon"); },
         "Read device failed.", "QV0001: the reply to GETDSTARTTIME: is not a whole number", 3},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(windowBox(s, [](MainDlg& window) { window.readDeviceSetting(); }), s.box);
        const CliRunner::Result result = cliResult(s, {"read"});
        EXPECT_EQ(result.code, s.exitCode);
        EXPECT_EQ(result.err, "kelvane-cli: " + s.message + "\n");
    }
}

TEST_F(FrontEndVerdicts, MaintenanceEndsAlikeThoughTheWindowShowsLess) {
    struct Case {
        const char* what;
        std::function<SimulatedLogger&(SimulatorDesk&)> plug;
        std::function<void(SimulatedLogger&)> misbehave;
        // A pointer to a MainDlg member, called as (window.*handler)(), so that one loop can drive
        // the three different maintenance actions.
        void (MainDlg::*handler)();
        QString command;
        QStringList boxes; // the window's, none where it has none
        QString message;
        int exitCode;
    };
    // The command line ends with exit code 3 in all five cases, while the window's answer depends
    // on command, link and fault. An unanswered restore shows a box over HID and none over serial;
    // an unanswered PDF command shows none over HID, but a refused one over serial does. These
    // commands name the logger by its port, not by its ID.
    const std::vector<Case> cases = {
        {"mode 2 refused",
         hidLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("SETMODE:"); },
         &MainDlg::resetDevice,
         "mode2",
         {},
         "sim-hid-0: the logger refused SETMODE:2",
         3},
        {"restore unanswered over serial",
         serialLogger,
         [](SimulatedLogger& l) { l.noReplyTo("DEVRESTORE:"); },
         &MainDlg::restoreDevice,
         "restore",
         {},
         "ttyACM0: no reply to DEVRESTORE: within 0.1 s",
         3},
        {"restore unanswered over HID",
         hidLogger,
         [](SimulatedLogger& l) { l.noReplyTo("DEVRESTORE:"); },
         &MainDlg::restoreDevice,
         "restore",
         {"Internal data error!"},
         "sim-hid-0: no reply to DEVRESTORE: within 5.5 s",
         3},
        {"PDF unanswered over HID",
         hidLogger,
         [](SimulatedLogger& l) { l.noReplyTo("REGENPDF:"); },
         &MainDlg::regeneratePDF,
         "regenerate-pdf",
         {},
         "sim-hid-0: no reply to REGENPDF: within 0.2 s",
         3},
        {"PDF refused over serial",
         serialLogger,
         [](SimulatedLogger& l) { l.errorReplyTo("REGENPDF:"); },
         &MainDlg::regeneratePDF,
         "regenerate-pdf",
         {"Setup device failed."},
         "ttyACM0: the logger refused REGENPDF:",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the whole list, because windowBox() would insist on exactly one box and three
        // of these cases expect none.
        EXPECT_EQ(
            windowBoxes(c.plug, c.misbehave, [&c](MainDlg& window) { (window.*c.handler)(); }),
            c.boxes);

        SimulatorDesk cliBench;
        CliRunner cli(cliBench);
        c.misbehave(c.plug(cliBench));
        // The confirmation the window asks for is --yes on the command line.
        const QStringList arguments = c.command == QStringLiteral("regenerate-pdf")
                                          ? QStringList{c.command}
                                          : QStringList{c.command, QStringLiteral("--yes")};
        // Without --yes a restore ends as not confirmed with exit code 1, and the run would never
        // get to the fault under test.
        const CliRunner::Result result = cli.run(arguments);
        EXPECT_EQ(result.code, c.exitCode);
        EXPECT_EQ(result.err, "kelvane-cli: " + c.message + "\n");
    }
}

// The replies by which a logger refuses or acknowledges a command, each with its verdict; "%1"
// stands for the command's name. A refusal fails the command in both front ends, whatever "OK"
// it holds; an acknowledgement lets it end as a healthy logger's.
struct ReplyForm {
    const char* reply;
    bool refuses;
};

const std::vector<ReplyForm>& replyForms() {
    // The order matters: triedOn() picks the first three by position, so a new form must not be
    // put before them. Several refusals contain "OK", some are in lower case and some lack the
    // "AT+" frame, so neither a search for "OK" nor one exact spelling would sort them rightly.
    static const std::vector<ReplyForm> forms = {
        {"AT+%1NOK;", true},     {"NOT OK", true},        {"OK?NG", true},
        {"AT+%1OK?NG;", true},   {"AT+%1NOT OK;", true},  {"nok", true},
        {"AT+%1NG;", true},      {"NAK", true},           {"AT+%1NACK;", true},
        {"AT+%1FAILURE;", true}, {"Rejected", true},      {"AT+%1DENIED;", true},
        {"BUSY", true},          {"AT+%1timeout;", true}, {"ERRNO 5", true},
        {"Failover", true},      {"not_ok", true},        {"OK, no: ERR_BUSY", true},
        {"AT+%1OK;", false},     {"OK", false},           {"%1OK\r\n", false},
    };
    return forms;
}

// The three forms that passed for an acknowledgement before, and every acknowledgement, go to
// every command; the other refusals each to one command in turn.
bool triedOn(std::size_t form, std::size_t command, std::size_t commands) {
    // Keeps the number of runs down. With the 14 steps of the write test, form 5 ("nok") goes only
    // to step 5, SETHIGHTEMP:, and form 17 to step 17 % 14 = 3, SETDSTARTTIME:. Six of the 21
    // forms go to every step and 15 to one each, which makes 6 * 14 + 15 = 99 runs in place of
    // 294.
    return form < 3 || !replyForms()[form].refuses || form % commands == command;
}

QByteArray replyText(const ReplyForm& form, const char* name) {
    // The name brings its own colon: "AT+%1NOK;" with "SETTIME:" becomes "AT+SETTIME:NOK;". A form
    // without "%1", such as "NAK", comes back unchanged, though arg() logs a warning about the
    // missing place marker.
    return QString::fromLatin1(form.reply).arg(QString::fromLatin1(name)).toUtf8();
}

TEST_F(FrontEndVerdicts, EveryRefusalFormFailsAWriteInBothFrontEnds) {
    struct Step {
        std::function<SimulatedLogger&(SimulatorDesk&)> plug;
        const char* name;
    };
    const std::vector<Step> steps = {
        {hidLogger, "GETMODE:"},
        {hidLogger, "SETMULTID:UNIT:"},
        {hidLogger, "SETTEMPPERIOD:"},
        {hidLogger, "SETDSTARTTIME:"},
        {hidLogger, "SETTIME:"},
        {hidLogger, "SETHIGHTEMP:"},
        {hidLogger, "SETLOWTEMP:"},
        {hidLogger, "KEYSTOPENABLESET:"},
        {hidLogger, "SETMULTID:BootMode:"},
        {hidLogger, "SETPDFPWD:"},
        {hidLogger, "DEVRESET:"},
        {serialLogger, "SETTIME:"},
        {serialLogger, "SETPDFPWD:"},
        {serialLogger, "SETTEMPPERIOD:"},
    };
    for (std::size_t f = 0; f < replyForms().size(); ++f) {
        for (std::size_t c = 0; c < steps.size(); ++c) {
            if (!triedOn(f, c, steps.size())) {
                continue;
            }
            const ReplyForm& form = replyForms()[f];
            const Step& step = steps[c];
            const QByteArray reply = replyText(form, step.name);
            SCOPED_TRACE(reply.toStdString() + " to " + step.name);
            // Only the plug and the fault are filled in, since the expected results depend on
            // form.refuses and are worked out below. The fault refers to `step` and `reply` by
            // reference, so the scenario must not be used beyond this pass of the loop.
            const Scenario s{
                "", step.plug, [&](SimulatedLogger& l) { l.replyTo(step.name, {reply}); },
                {}, {},        0};
            EXPECT_EQ(windowBoxes(s.plug, s.misbehave,
                                  [](MainDlg& window) {
                                      window.control<QLineEdit>(u"recIntervalEntry").setText("10");
                                      window.control<QLineEdit>(u"startDelayEntry").setText("30");
                                      window.control<QLineEdit>(u"h1Entry").setText("25");
                                      window.control<QLineEdit>(u"l1Entry").setText("-5");
                                      window.saveDeviceSetting();
                                  }),
                      QStringList(form.refuses ? "Setup device failed." : "Setup device OK."));
            const CliRunner::Result result =
                cliResult(s, {"write"}, [this](CliRunner& cli) { return QStringList{plan(cli)}; });
            if (form.refuses) {
                EXPECT_EQ(result.code, 3);
                // The ID heads the message for every step, GETMODE: included, so it must have been
                // read before the first of them is sent.
                EXPECT_EQ(result.err, QStringLiteral("kelvane-cli: QV0001: the logger refused ") +
                                          QString::fromLatin1(step.name) + "\n");
            } else {
                EXPECT_EQ(result.code, 0) << result.err.toStdString();
            }
        }
    }
}

TEST_F(FrontEndVerdicts, EveryRefusalFormFailsAMaintenanceCommandInBothFrontEnds) {
    struct Step {
        std::function<SimulatedLogger&(SimulatorDesk&)> plug;
        // The start of the command that the simulated logger matches. refusedCommand is what the
        // message quotes, and the two differ for SETMODE:, which is reported with its argument as
        // SETMODE:2.
        const char* name;
        void (MainDlg::*handler)();
        QString command;
        QStringList refusedBoxes; // the window's boxes for a refusal, and for an acknowledgement
        QStringList acknowledgedBoxes;
        QString logger; // as kelvane-cli names it
        QString refusedCommand;
    };
    // For mode 2 on either link, and for a restore over serial, the window shows nothing for a
    // refusal or for an acknowledgement. In those three rows only the command line's exit code and
    // message tell the two apart.
    const std::vector<Step> steps = {
        {hidLogger,
         "REGENPDF:",
         &MainDlg::regeneratePDF,
         "regenerate-pdf",
         {},
         {"Setup device OK."},
         "sim-hid-0",
         "REGENPDF:"},
        {hidLogger,
         "DEVRESTORE:",
         &MainDlg::restoreDevice,
         "restore",
         {"Internal data error!"},
         {"Setup device OK."},
         "sim-hid-0",
         "DEVRESTORE:"},
        {hidLogger, "SETMODE:", &MainDlg::resetDevice, "mode2", {}, {}, "sim-hid-0", "SETMODE:2"},
        {serialLogger,
         "DEVRESTORE:",
         &MainDlg::restoreDevice,
         "restore",
         {},
         {},
         "ttyACM0",
         "DEVRESTORE:"},
        {serialLogger, "SETMODE:", &MainDlg::resetDevice, "mode2", {}, {}, "ttyACM0", "SETMODE:2"},
    };
    for (std::size_t f = 0; f < replyForms().size(); ++f) {
        for (std::size_t c = 0; c < steps.size(); ++c) {
            if (!triedOn(f, c, steps.size())) {
                continue;
            }
            const ReplyForm& form = replyForms()[f];
            const Step& step = steps[c];
            const QByteArray reply = replyText(form, step.name);
            SCOPED_TRACE(reply.toStdString() + " to " + step.name + " over " +
                         step.logger.toStdString());
            const auto misbehave = [&](SimulatedLogger& l) { l.replyTo(step.name, {reply}); };
            EXPECT_EQ(windowBoxes(step.plug, misbehave,
                                  [&step](MainDlg& window) { (window.*step.handler)(); }),
                      form.refuses ? step.refusedBoxes : step.acknowledgedBoxes);

            SimulatorDesk cliBench;
            CliRunner cli(cliBench);
            misbehave(step.plug(cliBench));
            const QStringList arguments = step.command == QStringLiteral("regenerate-pdf")
                                              ? QStringList{step.command}
                                              : QStringList{step.command, QStringLiteral("--yes")};
            const CliRunner::Result result = cli.run(arguments);
            if (form.refuses) {
                EXPECT_EQ(result.code, 3);
                EXPECT_EQ(result.err, "kelvane-cli: " + step.logger + ": the logger refused " +
                                          step.refusedCommand + "\n");
            } else {
                EXPECT_EQ(result.code, 0) << result.err.toStdString();
            }
        }
    }
}

TEST_F(FrontEndVerdicts, ALoggerThatCannotBeOpenedIsReportedByBoth) {
    bench.plugHid(kFirstHidPair, {}, SimulatedHidOptions{true, true, "/dev/hidraw5"});

    clickAndWait(window, &MainDlg::readDeviceSetting);
    clickAndWait(window, &MainDlg::regeneratePDF);

    // Must stop the test here: with no boxes the loop below would check nothing and pass.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.title, "Hint");
        EXPECT_TRUE(box.text.contains("/dev/hidraw5")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("docs/device-access.md"));
    }

    CliRunner cli(bench);
    const CliRunner::Result result = cli.run({"regenerate-pdf"});
    // Failing to open the logger has an exit code of its own, 5, apart from the 3 of a logger that
    // was opened and then refused a command or fell silent.
    EXPECT_EQ(result.code, 5);
    EXPECT_EQ(result.err, "kelvane-cli: /dev/hidraw5: cannot open /dev/hidraw5; run "
                          "\"kelvane-cli doctor\" to see why and how to fix it\n");
}

} // namespace
