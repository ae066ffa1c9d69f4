/*
 * Runs the window's read of a logger's settings against simulated loggers and checks the commands
 * they received, the settings record, the form, the message boxes and the time taken. A test plugs
 * a logger into the bench, shapes its state or its replies, runs the read with clickAndWait and
 * then looks at the results. The record, the form and the list of boxes carry over from one read
 * to the next within a test, so values placed there beforehand show what a read leaves alone.
 * Where cases must not touch each other, a loop builds a LoggerDesk for each.
 */
#include "link/hid_device.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace std::chrono_literals;

namespace {

class ReadDevice : public WindowFixture {
  protected:
    // The window is started before the test body runs, so a value a test then puts into the record
    // reaches the form only through a reload.
    ReadDevice() { startUp(); }

    // Subtracts two readings of the fixture's clock, so time that passed before the read does not
    // count. Tests compare the result exactly, which makes an added pause or command show up as a
    // failure.
    std::chrono::milliseconds timeOfRead() {
        const auto before = clock.elapsed();
        clickAndWait(window, &MainDlg::readDeviceSetting);
        return clock.elapsed() - before;
    }
};

// The order counts, since the tests compare whole lists. The humidity pair is asked of this model
// only, and a timed start adds one more command after BootMode.
const QStringList hidReadOfHumidityModel = {
    "AT+GETSN:",      "AT+GETMULTID:UNIT:",   "AT+GETTEMPPERIOD:",      "AT+GETDSTARTTIME:",
    "AT+GETTIME:",    "AT+GETHIGHTEMP:",      "AT+GETLOWTEMP:",         "AT+GETHIGHHUMI:",
    "AT+GETLOWHUMI:", "AT+KEYSTOPENABLEGET:", "AT+GETMULTID:BootMode:", "AT+GETPDFPWD:"};

// The logger counts in other units than the form: seconds become whole minutes and temperatures
// are tenths of a degree. So 900 s reads as 15, 90 s as 1 with the half minute dropped, and 255 as
// 25.5, while humidity passes unchanged.
TEST_F(ReadDevice, HidReadOfTheHumidityModelFillsRecordAndForm) {
    LoggerState state;
    state.deviceId = "QV0042";
    state.unit = 1;
    state.intervalSeconds = 900;
    state.delaySeconds = 90;
    state.highTemp = 255;
    state.lowTemp = -55;
    state.highHumi = 85;
    state.lowHumi = 15;
    state.keyStopEnable = 1;
    state.pdfPassword = "pw42";
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, state);
    // The opening pause of 1 s and four steps of 0.2 s come before the time is asked for, so the
    // clock stands at 14:07:09.8 by then and the form shows second 09.
    logger.setClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 8)), "800");

    clickAndWait(window, &MainDlg::readDeviceSetting);

    EXPECT_EQ(logger.receivedCommands(), hidReadOfHumidityModel);
    EXPECT_EQ(boxTexts(), QStringList({"Read device OK."}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Info);
    EXPECT_EQ(dialogs.boxes[0].title, "Hint");
    // The box comes up while the link is still open, and the link is closed by the time the read
    // has ended.
    EXPECT_TRUE(openWhileLastBox());
    EXPECT_FALSE(linkIsOpen());

    EXPECT_EQ(deviceMode, "QV");
    EXPECT_EQ(window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0042");
    EXPECT_FALSE(window.control<QLineEdit>(u"deviceIdEntry").isEnabled());
    // The logger's clock ran on for the 1.8 s between the search and "GETTIME:".
    EXPECT_EQ(window.control<QLineEdit>(u"deviceTimeEntry").text(), "05-03-2024 14:07:09");
    EXPECT_TRUE(window.control<QLineEdit>(u"deviceTimeEntry").isReadOnly());
    EXPECT_EQ(settingData.tempStyle, FieldValue(1));
    EXPECT_EQ(settingData.recordInterval, FieldValue(15));
    EXPECT_EQ(settingData.startDelay, FieldValue(1));
    // The record keeps the zone as a number of its own, 27 for the reply "800", and the reload
    // turns it into the "+8:00" checked below.
    EXPECT_EQ(settingData.timezone, FieldValue(27));
    EXPECT_EQ(settingData.pdfPassword, FieldValue(QString("pw42")));

    // The form reload shows the record.
    EXPECT_TRUE(window.control<QRadioButton>(u"R2").isChecked());
    EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "15");
    EXPECT_EQ(window.control<QLineEdit>(u"startDelayEntry").text(), "1");
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+8:00");
    EXPECT_EQ(window.control<QLineEdit>(u"h1Entry").text(), "25.5");
    EXPECT_EQ(window.control<QLineEdit>(u"l1Entry").text(), "-5.5");
    EXPECT_EQ(window.control<QLineEdit>(u"h1HumiEntry").text(), "85");
    EXPECT_EQ(window.control<QLineEdit>(u"l1HumiEntry").text(), "15");
    EXPECT_EQ(window.controlVariable(u"chbtKeyStopEnable").get(), 1);
    EXPECT_EQ(window.control<QLineEdit>(u"pdfPasswordEntry").text(), "pw42");
}

// Comes to 3.4 s in all. The count of 12 holds because the logger plugged in by default is asked
// for humidity; another model would get two commands fewer.
TEST_F(ReadDevice, PromptHidReadTakesTheOpeningPauseAndOneLookPerCommand) {
    bench.plugHid();
    // 1 s after the channel opens, then 0.2 s for each of the 12 commands.
    EXPECT_EQ(timeOfRead(), 1000ms + 12 * 200ms);
}

TEST_F(ReadDevice, OtherModelsAreNotAskedForHumidity) {
    LoggerState state;
    state.deviceId = "TT0007";
    SimulatedLogger& logger = bench.plugHid(kSecondHidPair, state);
    // Values the logger does not supply, so finding them again after the read proves that the
    // humidity fields were not written.
    settingData.h1humi = 61;
    settingData.l1humi = 11;

    clickAndWait(window, &MainDlg::readDeviceSetting);

    QStringList expected = hidReadOfHumidityModel;
    expected.removeAll("AT+GETHIGHHUMI:");
    expected.removeAll("AT+GETLOWHUMI:");
    EXPECT_EQ(logger.receivedCommands(), expected);
    // The mode follows the first two letters of the device ID, "TT" from "TT0007", and decides
    // whether humidity is asked for.
    EXPECT_EQ(deviceMode, "TT");
    EXPECT_EQ(settingData.h1humi, FieldValue(61));
    EXPECT_EQ(settingData.l1humi, FieldValue(11));
}

TEST_F(ReadDevice, TimedStartReadsTheStartTimeIntoItsEntry) {
    LoggerState state;
    state.bootMode = 1;
    state.bootTime = "20240306080000";
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, state);

    clickAndWait(window, &MainDlg::readDeviceSetting);

    // The usual 12 commands and the start time, which is asked for only because the boot mode came
    // back as 1. The check stops the test here, as the next line reads a fixed position in the
    // list.
    ASSERT_EQ(logger.receivedCommands().size(), 13);
    // Position 11 lies right after BootMode and before the password, which moves to the end.
    EXPECT_EQ(logger.receivedCommands().at(11), "AT+GETMULTID:BootTime:");
    EXPECT_EQ(settingData.startMode, FieldValue(1));
    EXPECT_EQ(settingData.startTime, FieldValue(QString("2024-03-06 08:00:00")));
    EXPECT_EQ(window.control<QLineEdit>(u"startTimeEntry").text(), "2024-03-06 08:00:00");
    EXPECT_FALSE(window.control<QLineEdit>(u"startTimeEntry").isReadOnly());
    EXPECT_TRUE(window.control<QRadioButton>(u"startTimedMode").isChecked());
}

TEST_F(ReadDevice, SerialReadAsksForItsSubsetOnly) {
    LoggerState state;
    state.deviceId = "QV0100";
    state.unit = 1;
    state.intervalSeconds = 120;
    // This and the unit and stop flag around it differ from what the record holds, so a serial
    // read that took them over would show in the checks at the end.
    state.highHumi = 99;
    state.keyStopEnable = 1;
    SimulatedLogger& logger = bench.plugSerial("ttyACM3", "GD32 Virtual COM Port", state);
    settingData.h1humi = 44;

    clickAndWait(window, &MainDlg::readDeviceSetting);

    // Serial begins with an opening line of its own and leaves out the unit, the humidity pair,
    // the stop flag and the boot mode.
    EXPECT_EQ(
        logger.receivedCommands(),
        QStringList({"AT+G_CUS_DATA_BEG:", "AT+GETSN:", "AT+GETTEMPPERIOD:", "AT+GETDSTARTTIME:",
                     "AT+GETTIME:", "AT+GETHIGHTEMP:", "AT+GETLOWTEMP:", "AT+GETPDFPWD:"}));
    EXPECT_EQ(boxTexts(), QStringList({"Read device OK."}));
    EXPECT_EQ(link.deviceType(), LinkKind::Serial);
    EXPECT_EQ(link.ser(), nullptr);
    EXPECT_EQ(window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0100");
    // 120 s make 2 minutes, so the interval is converted over serial as it is over HID.
    EXPECT_EQ(settingData.recordInterval, FieldValue(2));
    // Unit, stop flag and humidity keep what the record held.
    EXPECT_EQ(settingData.tempStyle, FieldValue(0));
    EXPECT_TRUE(window.control<QRadioButton>(u"R1").isChecked());
    EXPECT_EQ(window.control<QLineEdit>(u"h1HumiEntry").text(), "44");
    EXPECT_EQ(window.controlVariable(u"chbtKeyStopEnable").get(), 0);
}

// The last look at a reply comes 1.2 s after the command. A reply after 1.15 s is still found,
// while one after 1.25 s comes too late and ends the read.
TEST_F(ReadDevice, HidStepSucceedsOnItsThirdLookAndFailsAfterIt) {
    struct Case {
        std::chrono::milliseconds replyDelay;
        bool completes;
    };
    for (const Case c : {Case{1150ms, true}, Case{1250ms, false}}) {
        // A desk for each case starts with its own clock, so the total below holds this one read
        // and nothing from the case before.
        LoggerDesk desk(DeskLink::Hid, capture.trace, secrets);
        desk.logger.delayReplyTo("GETHIGHTEMP:", c.replyDelay);
        clickAndWait(desk.window, &MainDlg::readDeviceSetting);
        ASSERT_FALSE(desk.dialogs.boxes.empty());
        EXPECT_EQ(desk.dialogs.boxes.back().text,
                  c.completes ? "Read device OK." : "Read device failed.")
            << c.replyDelay.count();
        if (c.completes) {
            // The step took 1.2 s instead of 0.2 s.
            EXPECT_EQ(desk.bench.clock().elapsed(), 1000ms + 11 * 200ms + 1200ms);
        } else {
            // No command follows the step that failed.
            EXPECT_EQ(desk.logger.receivedCommands().last(), "AT+GETHIGHTEMP:");
        }
    }
}

// A reply after 0.3 s misses the look at 0.2 s. Other HID steps would look again, but here the
// read fails at once, so it lasts exactly as long as a prompt one: 3.4 s.
TEST_F(ReadDevice, PasswordStepGivesUpWithoutWaiting) {
    SimulatedLogger& logger = bench.plugHid();
    logger.delayReplyTo("GETPDFPWD:", 300ms);
    const auto elapsed = timeOfRead();
    EXPECT_EQ(boxTexts(), QStringList({"Read device failed."}));
    EXPECT_EQ(elapsed, 1000ms + 12 * 200ms);
    EXPECT_FALSE(linkIsOpen());
}

TEST_F(ReadDevice, FailureMidwayKeepsWhatWasReadAndSkipsTheReload) {
    LoggerState state;
    state.deviceId = "QV0009";
    state.unit = 1;
    state.intervalSeconds = 300;
    state.delaySeconds = 600;
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, state);
    logger.setClock(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)), "-430");
    // Five commands are answered before this one, so everything they brought is in place when the
    // read fails.
    logger.noReplyTo("GETHIGHTEMP:");
    // A reload would replace this with the 5 minutes read from the logger, so it shows whether one
    // took place.
    window.control<QLineEdit>(u"recIntervalEntry").setText("77");

    clickAndWait(window, &MainDlg::readDeviceSetting);

    EXPECT_EQ(boxTexts(), QStringList({"Read device failed."}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    EXPECT_FALSE(linkIsOpen());
    // The ID and the time go into their entries as they are read, without waiting for the reload.
    EXPECT_EQ(window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0009");
    EXPECT_EQ(window.control<QLineEdit>(u"deviceTimeEntry").text(), "02-01-2025 03:04:06");
    EXPECT_EQ(deviceMode, "QV");
    EXPECT_EQ(settingData.tempStyle, FieldValue(1));
    EXPECT_EQ(settingData.recordInterval, FieldValue(5));
    EXPECT_EQ(settingData.startDelay, FieldValue(10));
    // The reply "-430" is stored as 8, yet the list further down still shows "+0:00", because only
    // the reload carries the zone over to the form.
    EXPECT_EQ(settingData.timezone, FieldValue(8));
    // No reload: the form keeps what it showed.
    EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "77");
    EXPECT_TRUE(window.control<QRadioButton>(u"R1").isChecked());
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+0:00");
}

TEST_F(ReadDevice, IntervalThatIsNotANumberIsSkippedOverHidButFailsOverSerial) {
    SimulatedLogger& hidLogger = bench.plugHid();
    hidLogger.replyWithValue("GETTEMPPERIOD:", "ten");
    clickAndWait(window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(boxTexts(), QStringList({"Read device OK."}));
    // The reply holds no number, so the 10 is what the record had before; the read passes over the
    // step and still ends well.
    EXPECT_EQ(settingData.recordInterval, FieldValue(10));

    // The HID logger has to go first, so that the second read can find only the serial one.
    hidLogger.unplug();
    // Leaves only the second read's box in the list that is compared below.
    dialogs.boxes.clear();
    SimulatedLogger& serialLogger = bench.plugSerial();
    serialLogger.replyWithValue("GETTEMPPERIOD:", "ten");
    clickAndWait(window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(boxTexts(), QStringList({"Read device failed."}));
    EXPECT_EQ(serialLogger.receivedCommands().last(), "AT+GETTEMPPERIOD:");
}

// These steps take whole numbers only, so "1.5" ends the read, unlike the interval over HID, which
// is passed over when it cannot be read.
TEST_F(ReadDevice, StrictNumberStepsFailTheRead) {
    for (const char* step : {"GETDSTARTTIME:", "GETHIGHTEMP:", "GETLOWTEMP:", "GETHIGHHUMI:",
                             "GETLOWHUMI:", "KEYSTOPENABLEGET:"}) {
        LoggerDesk desk(DeskLink::Hid, capture.trace, secrets);
        desk.logger.replyWithValue(step, "1.5");
        clickAndWait(desk.window, &MainDlg::readDeviceSetting);
        // Guards the access to the first box and shows that a failed step is reported once.
        ASSERT_EQ(desk.dialogs.boxes.size(), 1u) << step;
        EXPECT_EQ(desk.dialogs.boxes[0].text, "Read device failed.") << step;
        // The read stops at the bad reply, so the step under test is the last command the logger
        // received.
        EXPECT_EQ(desk.logger.receivedCommands().last(), QString("AT+") + step);
    }
}

TEST_F(ReadDevice, SerialLoggerThatNeverAnswersFailsAfterThreeEmptyLines) {
    SimulatedLogger& logger = bench.plugSerial();
    logger.noReplyTo("GETSN:");
    // The entry must keep this text: a read that gets no ID may not clear it or write an empty
    // one.
    window.control<QLineEdit>(u"deviceIdEntry").setText("OLD");
    const auto elapsed = timeOfRead();
    EXPECT_EQ(boxTexts(), QStringList({"Read device failed."}));
    EXPECT_EQ(window.control<QLineEdit>(u"deviceIdEntry").text(), "OLD");
    // The opening line (its reply and the quiet read time-out after it), then three time-outs.
    EXPECT_LE(elapsed, 500ms);
    EXPECT_GE(elapsed, 300ms);
}

// The read's end reports what the form reload cannot show, after the read's box, as the window
// reports every failure it has no box for; the reload stops at that control.
TEST_F(ReadDevice, AValueTheFormCannotShowIsWrittenToStandardErrorAfterTheBox) {
    bench.plugHid();
    settingData.pdfLanguage = 7; // the read leaves it, and the list has no entry 7
    const int formatBefore = window.control<QComboBox>(u"timeFormateDrop").currentIndex();
    // An entry other than the one shown, so a reload that went on past the language list would
    // move this list and fail the last check.
    settingData.pdfTimeformat = formatBefore + 1; // after the list that stops the reload

    // Starts just before the read and ends right after it, so the exact comparison below sees this
    // read's output alone.
    testing::internal::CaptureStderr();
    const std::optional<CommandEnd> end = clickAndWait(window, &MainDlg::readDeviceSetting);
    const std::string errors = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(end && end->outcome);
    // The read itself counts as done although the form could not show everything, since the record
    // was already filled.
    EXPECT_TRUE(end->outcome->done());
    EXPECT_EQ(boxTexts(), QStringList({"Read device OK."}));
    EXPECT_EQ(errors,
              "Unhandled failure in an event handler: languageDrop cannot show the value '7'\n");
    EXPECT_EQ(window.control<QLineEdit>(u"pdfPasswordEntry").text(), "1234");
    EXPECT_EQ(window.control<QComboBox>(u"timeFormateDrop").currentIndex(), formatBefore);
}

// An unknown zone does not end the read. Its box comes first, the read goes on to its usual end,
// and the record is left without a zone, so the reload has none to show and the list stays where
// it was.
TEST_F(ReadDevice, UnknownZoneShowsItsBoxAndKeepsTheList) {
    SimulatedLogger& logger = bench.plugHid();
    logger.setClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 8)), "999");
    clickAndWait(window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(boxTexts(), QStringList({"Unknown time zone: 999", "Read device OK."}));
    EXPECT_EQ(dialogs.boxes[0].title, "Hint");
    EXPECT_FALSE(settingData.timezone.hasValue());
    EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+0:00");
}

TEST_F(ReadDevice, TraceNeverShowsThePassword) {
    LoggerState state;
    state.pdfPassword = "Zq7secretPW";
    bench.plugHid(kFirstHidPair, state);
    clickAndWait(window, &MainDlg::readDeviceSetting);
    // The second read goes over serial on a bench of its own but writes to the same trace, so the
    // checks at the end cover both links. Bench, link and window are declared in this order so
    // that they are destroyed in reverse, the window first.
    SimulatorDesk serialBench;
    serialBench.plugSerial("ttyACM0", "USB Serial Device", state);
    ConnectionManager serialLink(serialBench.hid(), serialBench.serial(), serialBench.clock(),
                                 capture.trace);
    MainDlg serialWindow(AppContext{settingData, deviceMode, serialBench.clock(), dialogs,
                                    capture.trace, serialLink, secrets, auditFolder.audit});
    clickAndWait(serialWindow, &MainDlg::readDeviceSetting);

    // Shows that the password was really read, since otherwise its absence from the trace would
    // prove nothing. The next check does the same for the trace, which must have recorded the
    // step.
    EXPECT_EQ(settingData.pdfPassword, FieldValue(QString("Zq7secretPW")));
    EXPECT_TRUE(capture.anyLineContains("GETPDFPWD"));
    EXPECT_FALSE(capture.anyLineContains("Zq7secretPW"));
}

// A device ID that would retitle the terminal and ring its bell reaches the window's trace
// written out, over either link; the form shows it as the logger sent it.
TEST_F(ReadDevice, TraceWritesOutTheControlCharactersOfALoggersText) {
    const QString hostile = QStringLiteral("AB\x1b[2J\aCD");
    LoggerState state;
    state.deviceId = hostile;
    bench.plugHid(kFirstHidPair, state);
    clickAndWait(window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(window.control<QLineEdit>(u"deviceIdEntry").text(), hostile);
    SimulatorDesk serialBench;
    // The port's description carries an escape sequence as well, so text from the port is put to
    // the test along with the logger's.
    serialBench.plugSerial("ttyACM0", "USB Serial Device\x1b[1m", state);
    ConnectionManager serialLink(serialBench.hid(), serialBench.serial(), serialBench.clock(),
                                 capture.trace);
    MainDlg serialWindow(AppContext{settingData, deviceMode, serialBench.clock(), dialogs,
                                    capture.trace, serialLink, secrets, auditFolder.audit});
    clickAndWait(serialWindow, &MainDlg::readDeviceSetting);

    // The escape character is written as \e and the bell as \x07, while the printable characters
    // around them stay as they are.
    EXPECT_TRUE(capture.anyLineContains(QStringLiteral("AB\\e[2J\\x07CD")));
    for (const QString& line : capture.lines()) {
        for (const QChar c : line) {
            // Covers the control characters below 0x20, the delete character 0x7f and the range
            // 0x80 to 0x9f, which some terminals also obey.
            EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
                << line.toStdString();
        }
    }
}

TEST_F(ReadDevice, NothingConnectedSaysSoAfterTheSearch) {
    // With no logger found there is nothing to reload, so the typed text must still stand at the
    // end.
    window.control<QLineEdit>(u"recIntervalEntry").setText("77");
    const auto elapsed = timeOfRead();
    EXPECT_EQ(boxTexts(), QStringList({"No device detected. Please confirm USB connection"}));
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    // The search goes on for 11 s before the read gives up, and the box appears only after that.
    EXPECT_EQ(elapsed, 11s);
    EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "77");
}

} // namespace
