// A late reply is never taken for the answer to a later command: every command sent owes one
// reply for as long as its link's longest step waits (HID 1.2 s, serial 0.8 s), and a reply
// that comes meanwhile is that command's, traced and judged as its.
#include "templates/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

using namespace std::chrono_literals;

namespace {

using Link = DeskLink;
using LateReplies = DeskTest;

using Desk = WritableDesk;

struct Scenario {
    const char* what;
    Link link;
    std::function<void(Desk&)> misbehave;
    const char* lastCommand; // the command the write stops at
};

TEST_F(LateReplies, ALateReplyNeverAcknowledgesALaterCommand) {
    const std::vector<Scenario> scenarios = {
        {"the start delay's bare OK comes while the clock never answers", Link::Hid,
         [](Desk& d) {
             d.logger.replyTo("SETDSTARTTIME:", {"OK"});
             d.logger.delayReplyTo("SETDSTARTTIME:", 400ms);
             d.logger.noReplyTo("SETTIME:");
         },
         "AT+SETTIME:"},
        {"the boot mode's bare OK comes while the timed start never answers", Link::Hid,
         [](Desk& d) {
             d.window.controlVariable(u"startMode").set(1);
             d.window.control<QLineEdit>(u"startTimeEntry").setText("2024-03-06 08:00:00");
             d.logger.replyTo("SETMULTID:BootMode:", {"OK"});
             d.logger.delayReplyTo("SETMULTID:BootMode:", 300ms);
             d.logger.noReplyTo("SETMULTID:BootTime:");
         },
         "AT+SETMULTID:BootTime:"},
        {"the clock refuses after the start delay's late OK", Link::Hid,
         [](Desk& d) {
             d.logger.replyTo("SETDSTARTTIME:", {"OK"});
             d.logger.delayReplyTo("SETDSTARTTIME:", 450ms);
             d.logger.errorReplyTo("SETTIME:");
             d.logger.delayReplyTo("SETTIME:", 300ms);
         },
         "AT+SETTIME:"},
        {"serial: the start delay's bare OK comes while the clock never answers", Link::Serial,
         [](Desk& d) {
             d.logger.replyTo("SETDSTARTTIME:", {"OK"});
             d.logger.delayReplyTo("SETDSTARTTIME:", 300ms);
             d.logger.noReplyTo("SETTIME:");
         },
         "AT+SETTIME:"},
        {"serial: the stop button's bare OK comes while the password never answers", Link::Serial,
         [](Desk& d) {
             d.logger.replyTo("KEYSTOPENABLESET:", {"OK"});
             d.logger.delayReplyTo("KEYSTOPENABLESET:", 300ms);
             d.logger.noReplyTo("SETPDFPWD:");
         },
         "AT+SETPDFPWD:"},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        Desk desk(s.link, capture.trace, secrets);
        s.misbehave(desk);

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
        EXPECT_FALSE(desk.linkIsOpen());
        EXPECT_TRUE(desk.logger.receivedCommands().last().startsWith(s.lastCommand))
            << desk.logger.receivedCommands().last().toStdString();
    }
}

// A command that must be acknowledged, and the earlier commands whose reply comes too late.
struct Unanswered {
    Link link;
    const char* silent;            // never answers
    bool timedStart;               // a timed start, so that the start time goes out
    std::vector<const char*> late; // one of them answers with a bare "OK", long after its time
};

TEST_F(LateReplies, ABareReplyAfterAnUnansweredCommandConfirmsNothing) {
    const std::vector<Unanswered> cases = {
        {Link::Hid,
         "SETMULTID:BootTime:",
         true,
         {"SETHIGHTEMP:", "SETLOWTEMP:", "SETHIGHHUMI:", "SETLOWHUMI:", "KEYSTOPENABLESET:"}},
        {Link::Hid, "SETTIME:", false, {"GETMODE:", "SETMULTID:UNIT:", "SETTEMPPERIOD:"}},
        {Link::Serial, "SETTIME:", false, {"GETMODE:", "SETTEMPPERIOD:"}},
        {Link::Serial, "SETPDFPWD:", false, {"SETHIGHTEMP:", "SETLOWTEMP:"}},
    };
    for (const Unanswered& c : cases) {
        for (const char* late : c.late) {
            for (auto delay = 1250ms; delay <= 1600ms; delay += 50ms) {
                SCOPED_TRACE(std::string(deskLinkName(c.link)) + ": " + late + " answers " +
                             std::to_string(delay.count()) + " ms late, " + c.silent + " never");
                Desk desk(c.link, capture.trace, secrets);
                if (c.timedStart) {
                    desk.window.controlVariable(u"startMode").set(1);
                    desk.window.control<QLineEdit>(u"startTimeEntry")
                        .setText("2024-03-06 08:00:00");
                }
                desk.logger.replyTo(late, {"OK"});
                desk.logger.delayReplyTo(late, delay);
                desk.logger.noReplyTo(c.silent);

                clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

                EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
                EXPECT_TRUE(desk.logger.receivedCommands().last().startsWith(QStringLiteral("AT+") +
                                                                             c.silent))
                    << desk.logger.receivedCommands().last().toStdString();
            }
        }
    }
}

TEST_F(LateReplies, ALateRefusalFailsTheWriteAsTheRefusedCommands) {
    // The interval's error comes only after the next command went out: it is the interval's
    // reply, traced as such, and the write fails.
    Desk desk(Link::Hid, capture.trace, secrets);
    desk.logger.errorReplyTo("SETTEMPPERIOD:");
    desk.logger.delayReplyTo("SETTEMPPERIOD:", 350ms);

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_TRUE(capture.anyLineContains("reply to earlier SETTEMPPERIOD:"));
    EXPECT_TRUE(capture.anyLineContains("command failed: the logger refused SETTEMPPERIOD:"));
}

TEST_F(LateReplies, ALoggerThatAnswersEverythingLateIsStillWritten) {
    for (const Link link : {Link::Hid, Link::Serial}) {
        SCOPED_TRACE(deskLinkName(link));
        Desk desk(link, capture.trace, secrets);
        for (const char* name :
             {"SETMULTID:UNIT:", "SETTEMPPERIOD:", "SETDSTARTTIME:", "SETTIME:", "SETHIGHTEMP:",
              "SETLOWTEMP:", "KEYSTOPENABLESET:", "SETMULTID:BootMode:", "SETPDFPWD:"}) {
            desk.logger.replyTo(name, {"OK"});
            desk.logger.delayReplyTo(name, 300ms);
        }

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device OK."}));
        EXPECT_EQ(desk.logger.state().delaySeconds, 1800);
        EXPECT_TRUE(capture.anyLineContains("reply to earlier SETDSTARTTIME:: OK"));
    }
}

TEST_F(LateReplies, AHealthyLoggerKeepsItsTimings) {
    // Prompt replies are each their own command's: the clock's first look finds its OK.
    Desk desk(Link::Hid, capture.trace, secrets);

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device OK."}));
    EXPECT_FALSE(capture.anyLineContains("reply to earlier"));
}

TEST(LateRepliesOnTheCommandLine, ALateOkNeverEndsInExitZero) {
    SimulatorDesk bench;
    CliRunner cli(bench);
    SimulatedLogger& logger = bench.plugHid();
    logger.replyTo("SETDSTARTTIME:", {"OK"});
    logger.delayReplyTo("SETDSTARTTIME:", 400ms);
    logger.noReplyTo("SETTIME:");
    QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
    SETTINGDATA record;
    ASSERT_TRUE(saveTemplateFile(plan, record, cli.secrets()).ok());

    const CliRunner::Result result = cli.run({"write", plan});

    EXPECT_EQ(result.code, 3) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("no reply to SETTIME:")) << result.err.toStdString();
}

TEST(LateRepliesOnTheCommandLine, ABareReplyAfterAnUnansweredCommandNeverEndsInExitZero) {
    // A timed start (the template's start mode; the start time stays the logger's) whose start
    // time is never answered, while the high limit's bare OK comes long after its time.
    QTemporaryDir folder;
    for (auto delay = 1250ms; delay <= 1600ms; delay += 50ms) {
        SCOPED_TRACE(std::to_string(delay.count()) + " ms late");
        SimulatorDesk bench;
        CliRunner cli(bench);
        SimulatedLogger& logger = bench.plugHid();
        logger.state().bootMode = 1; // so that the read brings its start time
        logger.replyTo("SETHIGHTEMP:", {"OK"});
        logger.delayReplyTo("SETHIGHTEMP:", delay);
        logger.noReplyTo("SETMULTID:BootTime:");
        const QString plan = folder.filePath("timed.ftpl");
        SETTINGDATA record;
        record.startMode = 1;
        ASSERT_TRUE(saveTemplateFile(plan, record, cli.secrets()).ok());

        const CliRunner::Result result = cli.run({"write", plan});

        EXPECT_EQ(result.code, 3) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("no reply to SETMULTID:BootTime:"))
            << result.err.toStdString();
    }
}

} // namespace
