#include "link/hid_device.h"
#include "settings/time_zone_table.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/window_fixture.h"
#include "ui_text/language.h"

#include <QComboBox>
#include <QLineEdit>

using namespace std::chrono_literals;

namespace {

using Link = DeskLink;
using Desk = LoggerDesk;

class SaveDevice : public WindowFixture {
  protected:
    SaveDevice() {
        startUp();
        clock.setNowUtc(QDateTime(QDate(2024, 3, 5), QTime(6, 7, 0), Qt::UTC));
        fillForm();
    }

    // A form that passes the input checks, with every value the logger receives set.
    void fillForm() {
        window.control<QLineEdit>(u"recIntervalEntry").setText("10");
        window.control<QLineEdit>(u"startDelayEntry").setText("30");
        window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(tzShowValue().indexOf("+8:00"));
        window.controlVariable(u"chbtKeyStopEnable").set(1);
        window.control<QLineEdit>(u"h1Entry").setText("25");
        window.control<QLineEdit>(u"l1Entry").setText("-5.5");
        window.control<QLineEdit>(u"h1HumiEntry").setText("85");
        window.control<QLineEdit>(u"l1HumiEntry").setText("15");
        window.control<QLineEdit>(u"pdfPasswordEntry").setText("pw");
    }

    void chooseTimedStart(const QString& startTime) {
        window.controlVariable(u"startMode").set(1);
        window.control<QLineEdit>(u"startTimeEntry").setText(startTime);
    }

    SimulatedLogger& plug(Link link, LoggerState state = {}) {
        return link == Link::Hid ? bench.plugHid(kFirstHidPair, state)
                                 : bench.plugSerial("ttyACM0", "USB Serial Device", state);
    }
};

TEST_F(SaveDevice, HidWriteSendsTheFormInSecondsAndTheClockOfTheChosenZone) {
    SimulatedLogger& logger = plug(Link::Hid); // a "QV" logger, but no read in this run

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    // The clock string is built 1 s (opening pause) + 4 x 0.2 s after the start: 06:07:01.8
    // UTC, without its fraction, plus 8 hours.
    EXPECT_EQ(logger.receivedCommands(),
              QStringList({"AT+GETMODE:", "AT+SETMULTID:UNIT:0", "AT+SETTEMPPERIOD:600",
                           "AT+SETDSTARTTIME:1800", "AT+SETTIME:20240305140701TZ:800",
                           "AT+SETHIGHTEMP:250", "AT+SETLOWTEMP:-55", "AT+KEYSTOPENABLESET:1",
                           "AT+SETMULTID:BootMode:0", "AT+SETPDFPWD:pw", "AT+DEVRESET:"}));
    ASSERT_EQ(boxTexts(), QStringList({"Setup device OK."}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Info);
    EXPECT_EQ(dialogs.boxes[0].title, "Hint");
    // Over HID the link is closed before the box shows; 11 commands, 0.2 s each.
    EXPECT_EQ(openWhileBoxes, std::vector<bool>({false}));
    EXPECT_EQ(boxTimes, std::vector<std::chrono::milliseconds>({1000ms + 11 * 200ms}));
    // The form reload shows the record as the checks stored it.
    EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "25.0");
    EXPECT_EQ(logger.state().intervalSeconds, 600);
}

TEST_F(SaveDevice, SerialWriteSendsItsSubsetAndClosesAfterTheBox) {
    deviceMode = "QV"; // humidity never travels over serial
    chooseTimedStart("2024-03-06 08:00:00");
    SimulatedLogger& logger = plug(Link::Serial);

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    // "GETMODE:" takes 0.105 s (reply after 5 ms, then the read time-out), each traced step
    // 0.2 s: the clock string is built at 06:07:00.505.
    EXPECT_EQ(logger.receivedCommands(),
              QStringList({"AT+GETMODE:", "AT+SETTEMPPERIOD:600", "AT+SETDSTARTTIME:1800",
                           "AT+SETTIME:20240305140700TZ:800", "AT+SETHIGHTEMP:250",
                           "AT+SETLOWTEMP:-55", "AT+KEYSTOPENABLESET:1", "AT+SETPDFPWD:pw"}));
    EXPECT_EQ(boxTexts(), QStringList({"Setup device OK."}));
    EXPECT_EQ(openWhileBoxes, std::vector<bool>({true}));
    EXPECT_FALSE(linkIsOpen());
    EXPECT_EQ(window.control<QLineEdit>(u"l1Entry").text(), "-5.5");
}

TEST_F(SaveDevice, TimedStartOverHidCarriesTheStartTimeWithTheZone) {
    chooseTimedStart("2024-03-06 08:00:00");
    SimulatedLogger& logger = plug(Link::Hid);

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    const QStringList sent = logger.receivedCommands();
    ASSERT_EQ(sent.size(), 12);
    EXPECT_EQ(sent.mid(8, 3),
              QStringList({"AT+SETMULTID:BootMode:1", "AT+SETMULTID:BootTime:20240306080000TZ:800",
                           "AT+SETPDFPWD:pw"}));
    EXPECT_EQ(boxTexts(), QStringList({"Setup device OK."}));
    EXPECT_EQ(logger.state().bootMode, 1);
}

TEST_F(SaveDevice, HumidityLimitsGoOutOnlyAfterAReadFoundTheHumidityModel) {
    SimulatedLogger& logger = plug(Link::Hid);
    clickAndWait(window, &MainDlg::saveDeviceSetting);
    EXPECT_FALSE(logger.receivedCommands().join(' ').contains("HUMI"));

    clickAndWait(window, &MainDlg::readDeviceSetting);
    ASSERT_EQ(deviceMode, "QV");
    logger.clearReceivedCommands();
    dialogs.boxes.clear();
    window.control<QLineEdit>(u"h1HumiEntry").setText("90");
    window.control<QLineEdit>(u"l1HumiEntry").setText("10");

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    const QStringList sent = logger.receivedCommands();
    ASSERT_EQ(sent.size(), 13);
    EXPECT_EQ(sent.mid(6, 4), QStringList({"AT+SETLOWTEMP:-55", "AT+SETHIGHHUMI:90",
                                           "AT+SETLOWHUMI:10", "AT+KEYSTOPENABLESET:1"}));
    EXPECT_EQ(boxTexts(), QStringList({"Setup device OK."}));

    // A read of another model stops them again.
    logger.state().deviceId = "TT0001";
    clickAndWait(window, &MainDlg::readDeviceSetting);
    logger.clearReceivedCommands();
    clickAndWait(window, &MainDlg::saveDeviceSetting);
    EXPECT_FALSE(logger.receivedCommands().join(' ').contains("HUMI"));
}

TEST_F(SaveDevice, EmptyHumidityEntryGoesOutWithNothingAfterTheColon) {
    SimulatedLogger& logger = plug(Link::Hid);
    deviceMode = "QV";
    window.control<QLineEdit>(u"l1HumiEntry").setText("");

    // The logger answers the empty limit with an error: the write stops there and says so.
    clickAndWait(window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(logger.receivedCommands().mid(7, 2),
              QStringList({"AT+SETHIGHHUMI:85", "AT+SETLOWHUMI:"}));
    EXPECT_EQ(logger.receivedCommands().size(), 9);
    EXPECT_EQ(boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_FALSE(linkIsOpen());
}

TEST_F(SaveDevice, ClockNotAcknowledgedFailsTheWriteAndSendsNothingAfterIt) {
    for (const Link link : {Link::Hid, Link::Serial}) {
        SCOPED_TRACE(deskLinkName(link));
        Desk desk(link, capture.trace, secrets);
        desk.logger.replyTo("SETTIME:", {"AT+SETTIME:WAIT;"});

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        ASSERT_EQ(desk.boxTexts(), QStringList({"Setup device failed."}));
        EXPECT_EQ(desk.dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
        EXPECT_EQ(desk.dialogs.boxes[0].title, "Hint");
        EXPECT_TRUE(desk.logger.receivedCommands().last().startsWith("AT+SETTIME:"));
        EXPECT_TRUE(desk.openWhileLastBox());
        EXPECT_FALSE(desk.linkIsOpen());
        if (link == Link::Hid) {
            // Three looks 0.2 s apart, each followed by 0.2 s: 0.8 s after the clock command,
            // which went out 1 s + 4 x 0.2 s after the start.
            EXPECT_EQ(desk.lastBoxTime(), 1800ms + 800ms);
        }
    }
}

TEST_F(SaveDevice, SerialClockReplyWithoutOkIsPassedOverUntilAnOkLine) {
    SimulatedLogger& logger = plug(Link::Serial);
    logger.replyTo("SETTIME:", {"AT+SETTIME:WAIT;", "AT+SETTIME:OK;"});

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(boxTexts(), QStringList({"Setup device OK."}));
    EXPECT_EQ(logger.receivedCommands().size(), 8);
}

TEST_F(SaveDevice, UnacknowledgedPasswordFailsOnlyOverSerial) {
    struct Case {
        Link link;
        QString box;
        QString lastSent;
    };
    for (const Case& c : {Case{Link::Hid, "Setup device OK.", "AT+DEVRESET:"},
                          Case{Link::Serial, "Setup device failed.", "AT+SETPDFPWD:pw"}}) {
        SCOPED_TRACE(deskLinkName(c.link));
        Desk desk(c.link, capture.trace, secrets);
        desk.logger.noReplyTo("SETPDFPWD:");
        desk.window.control<QLineEdit>(u"pdfPasswordEntry").setText("pw");

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({c.box}));
        EXPECT_EQ(desk.logger.receivedCommands().last(), c.lastSent);
        EXPECT_FALSE(desk.linkIsOpen());
    }
}

TEST_F(SaveDevice, DeclinedClockRetryEndsTheWriteBeforeAnythingIsSent) {
    // The zone is looked at before the first command, so a logger is never left half written
    // for want of a clock string.
    struct Case {
        Link link;
        QStringList boxes;
    };
    const Case cases[] = {
        {Link::Hid, {"Get UTC-0 Time Error! Retry?", "Get Time Error!"}},
        {Link::Serial, {"Get UTC-0 Time Error! Retry?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(deskLinkName(c.link));
        Desk desk(c.link, capture.trace, secrets);
        desk.dialogs.yesNoAnswers = {false};
        desk.window.control<QComboBox>(u"timezoneDrop")
            .setCurrentIndex(-1); // no zone: no clock string can be built

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.logger.receivedCommands(), QStringList());
        EXPECT_EQ(desk.boxTexts(), c.boxes);
        EXPECT_EQ(desk.dialogs.boxes.back().title, c.link == Link::Hid ? "Hint" : "错误");
        EXPECT_FALSE(desk.linkIsOpen());
    }
}

TEST_F(SaveDevice, TraceNeverShowsThePassword) {
    for (const Link link : {Link::Hid, Link::Serial}) {
        SCOPED_TRACE(deskLinkName(link));
        CapturingTrace trace;
        Desk desk(link, trace.trace, secrets);
        desk.window.control<QLineEdit>(u"pdfPasswordEntry").setText("Zq7secret");

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(desk.boxTexts(), QStringList({"Setup device OK."}));
        EXPECT_EQ(desk.logger.state().pdfPassword, "Zq7secret");
        EXPECT_TRUE(trace.anyLineContains("AT+SETPDFPWD:"));
        EXPECT_TRUE(trace.anyLineContains("AT+SETHIGHTEMP:"));
        EXPECT_FALSE(trace.anyLineContains("Zq7secret"));
    }
}

// A text that cannot travel in one HID report fails the write before its command goes out;
// the limits themselves still travel. (A start time can no longer make a command that long:
// the write refuses any start time but 14 digits before it sends anything.)
TEST_F(SaveDevice, TextsBeyondOneHidReportFailTheWriteBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        QString highHumi;
        QString lastSent; // the last command the logger received; none when nothing was sent
        bool completes;
    };
    // "AT+SETHIGHHUMI:" is 15 characters: 46 more make 61.
    const QString digits46(46, '1');
    const Case cases[] = {
        {"character 255 travels", QString(QChar(0xFF)), "AT+DEVRESET:", true},
        {"character 256 does not", QString(QChar(0x100)), {}, false},
        {"Chinese humidity text", QString::fromUtf8("八十"), {}, false},
        {"61-character command", digits46, "AT+DEVRESET:", true},
        {"62-character command", digits46 + "1", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk(Link::Hid, capture.trace, secrets);
        desk.deviceMode = "QV";
        // This logger takes any humidity text.
        desk.logger.replyTo("SETHIGHHUMI:", {"AT+SETHIGHHUMI:OK;"});
        desk.window.control<QComboBox>(u"timezoneDrop")
            .setCurrentIndex(tzShowValue().indexOf("+8:00"));
        desk.window.control<QLineEdit>(u"l1Entry").setText("-5.5");
        desk.window.control<QLineEdit>(u"h1HumiEntry").setText(c.highHumi);

        testing::internal::CaptureStderr();
        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
        // After "Setup device OK.": the form cannot show the text, and the write's end says so.
        const bool reloadStopped =
            testing::internal::GetCapturedStderr().find(
                "Unhandled failure in an event handler: h1HumiEntry cannot show the value") !=
            std::string::npos;

        const QStringList sent = desk.logger.receivedCommands();
        EXPECT_EQ(sent.isEmpty() ? QString() : sent.last(), c.lastSent);
        EXPECT_EQ(desk.boxTexts(),
                  QStringList({c.completes ? "Setup device OK." : "Setup device failed."}));
        EXPECT_FALSE(desk.linkIsOpen());
        EXPECT_EQ(reloadStopped, c.completes);
        if (c.completes) {
            EXPECT_TRUE(desk.logger.receivedCommands().contains("AT+SETHIGHHUMI:" + c.highHumi));
        }
    }
}

TEST_F(SaveDevice, SerialModeReplyThatIsNotUtf8FailsTheWrite) {
    SimulatedLogger& logger = plug(Link::Serial);
    logger.replyWithValue("GETMODE:", QByteArray("\xff\xfe", 2));

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(logger.receivedCommands(), QStringList({"AT+GETMODE:"}));
    EXPECT_EQ(boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_EQ(openWhileBoxes, std::vector<bool>({true}));
    EXPECT_FALSE(linkIsOpen());
}

TEST_F(SaveDevice, SerialPortThatGoesAwayFailsTheWrite) {
    SimulatedLogger& logger = plug(Link::Serial);
    logger.vanishOn("SETTEMPPERIOD:");

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(logger.receivedCommands(), QStringList({"AT+GETMODE:", "AT+SETTEMPPERIOD:600"}));
    EXPECT_EQ(boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_FALSE(linkIsOpen());
}

TEST_F(SaveDevice, HidDeviceThatGoesAwayAfterTheClockFailsTheWrite) {
    // The commands after the clock are only traced, so a device that vanishes there must not
    // end in "Setup device OK.".
    SimulatedLogger& logger = plug(Link::Hid);
    logger.vanishOn("SETHIGHTEMP:");

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(logger.receivedCommands().last(), "AT+SETHIGHTEMP:250");
    EXPECT_EQ(boxTexts(), QStringList({"Setup device failed."}));
    EXPECT_FALSE(linkIsOpen());
}

TEST_F(SaveDevice, RejectedInputOpensNoLink) {
    plug(Link::Hid);
    window.control<QLineEdit>(u"recIntervalEntry").setText("0");

    clickAndWait(window, &MainDlg::saveDeviceSetting);

    EXPECT_EQ(boxTexts(), QStringList({getString("RECORD_INTERVAL_ERROR")}));
    EXPECT_EQ(bench.hid().enumerateCount(), 0);
    EXPECT_EQ(link.deviceType(), LinkKind::NoLink);
}

TEST_F(SaveDevice, NoLoggerShowsNoDevice) {
    clickAndWait(window, &MainDlg::saveDeviceSetting);
    EXPECT_EQ(boxTexts(), QStringList({"No device detected. Please confirm USB connection"}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
}

} // namespace
