// Several loggers attached at once: each window command, on its command thread, reads each
// logger's device ID (the read's own first command only), has the window's thread ask which
// logger it is for, naming each by its device ID, link and short device name, talks to that
// one only and names it on the progress line; Cancel sends nothing more; with one logger the
// window behaves as ever.
#include "app/command_progress_text.h"
#include "app/logger_choice.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>

using namespace std::chrono_literals;

namespace {

using Kind = RecordingDialogs::Kind;

// All that a logger on USB HID is sent before the question: the read's question for its ID.
const QStringList idRead{QStringLiteral("AT+GETSN:")};

LoggerState withId(const QString& deviceId) {
    LoggerState state;
    state.deviceId = deviceId;
    return state;
}

// A started window with two loggers on USB HID, QV0001 at sim-hid-0 and QV0002 at sim-hid-1,
// and a form that passes the input checks.
struct TwoLoggerDesk : WritableDesk {
    TwoLoggerDesk(Trace& trace, SecretBox& secrets)
        : WritableDesk(DeskLink::Hid, trace, secrets),
          second(bench.plugHid(kFirstHidPair, withId(QStringLiteral("QV0002")))) {}

    // The choice boxes shown so far.
    std::vector<RecordingDialogs::Box> choices() const {
        std::vector<RecordingDialogs::Box> shown;
        for (const RecordingDialogs::Box& box : dialogs.boxes) {
            if (box.kind == Kind::Choice) {
                shown.push_back(box);
            }
        }
        return shown;
    }

    SimulatedLogger& second;
};

class SeveralLoggers : public DeskTest {
  protected:
    TwoLoggerDesk desk{capture.trace, secrets};
};

struct WindowCommandCase {
    const char* name;
    WindowCommand command;
    std::function<void(MainDlg&)> run;
    const char* firstCommand; // what the chosen logger gets first
    const char* doneOnLine;   // the progress line once done on the second logger
    std::function<int(const LoggerState&)> effect; // what the command did to a logger
};

const WindowCommandCase commandCases[] = {
    {"Read Device", WindowCommand::Read, [](MainDlg& w) { w.readDeviceSetting(); },
     "AT+GETSN:", "Read Device: QV0002 read", [](const LoggerState&) { return 0; }},
    {"Save to Device", WindowCommand::Write, [](MainDlg& w) { w.saveDeviceSetting(); }, nullptr,
     "Save to Device: QV0002 written", [](const LoggerState&) { return 0; }},
    {"Generate PDF", WindowCommand::RegeneratePdf, [](MainDlg& w) { w.regeneratePDF(); }, nullptr,
     "Generate PDF: QV0002 done", [](const LoggerState& s) { return s.pdfRegenerations; }},
    {"Restore", WindowCommand::Restore, [](MainDlg& w) { w.restoreDevice(); }, nullptr,
     "Restore: QV0002 done", [](const LoggerState& s) { return s.restores; }},
    {"Mode=2", WindowCommand::Mode2, [](MainDlg& w) { w.resetDevice(); }, nullptr,
     "Mode=2: QV0002 done", [](const LoggerState& s) { return s.mode == 2 ? 1 : 0; }},
};

TEST_F(DeskTest, EveryCommandAsksWhichLoggerAndTalksToTheChosenOneOnly) {
    for (const WindowCommandCase& c : commandCases) {
        SCOPED_TRACE(c.name);
        TwoLoggerDesk desk(capture.trace, secrets);
        desk.dialogs.choiceAnswers.push_back(1);
        QList<QStringList> sentBeforeQuestion;
        bool openAtQuestion = true;
        desk.dialogs.onBox = [&](const RecordingDialogs::Box& box) {
            if (box.kind == Kind::Choice) {
                sentBeforeQuestion = {desk.logger.receivedCommands(),
                                      desk.second.receivedCommands()};
                openAtQuestion = desk.linkIsOpen();
            }
        };

        clickAndWait(desk.window, [&] { c.run(desk.window); });

        const auto choices = desk.choices();
        ASSERT_EQ(choices.size(), 1U);
        EXPECT_EQ(choices[0].title, "Choose a logger");
        EXPECT_EQ(choices[0].text, loggerChoiceQuestion(c.command));
        EXPECT_TRUE(choices[0].text.contains(windowCommandName(c.command)));
        EXPECT_EQ(choices[0].choices, (QStringList{QString::fromUtf8("QV0001 — HID, sim-hid-0"),
                                                   QString::fromUtf8("QV0002 — HID, sim-hid-1")}));
        EXPECT_EQ(choices[0].preselected, 0);
        // Before the question each logger is asked its ID and nothing else, and no link stays
        // open.
        EXPECT_EQ(desk.dialogs.boxes.front().kind, Kind::Choice);
        EXPECT_EQ(sentBeforeQuestion, (QList<QStringList>{idRead, idRead}));
        EXPECT_FALSE(openAtQuestion);

        EXPECT_EQ(desk.logger.receivedCommands(), idRead);
        ASSERT_GT(desk.second.receivedCommands().size(), 1);
        if (c.firstCommand != nullptr) {
            EXPECT_EQ(desk.second.receivedCommands()[1], c.firstCommand);
        }
        EXPECT_EQ(c.effect(desk.logger.state()), 0);
        if (c.command != WindowCommand::Read && c.command != WindowCommand::Write) {
            EXPECT_EQ(c.effect(desk.second.state()), 1);
        }
        EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(), c.doneOnLine);
    }
}

TEST_F(SeveralLoggers, AReadTellsTheChosenLoggersIdForTheListAndTheProgressLine) {
    desk.dialogs.choiceAnswers = {1, 1};
    clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(desk.window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0002");
    EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(), "Read Device: QV0002 read");
    EXPECT_EQ(desk.boxTexts().last(), "Read device OK.");

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    const auto choices = desk.choices();
    ASSERT_EQ(choices.size(), 2U);
    // The one chosen last is marked.
    EXPECT_EQ(choices[1].choices, (QStringList{QString::fromUtf8("QV0001 — HID, sim-hid-0"),
                                               QString::fromUtf8("QV0002 — HID, sim-hid-1")}));
    EXPECT_EQ(choices[1].preselected, 1);
    EXPECT_EQ(desk.second.receivedCommands().filter("AT+SETHIGHTEMP:").size(), 1);
    // The other was asked its ID before each question, and nothing else.
    EXPECT_EQ(desk.logger.receivedCommands(), idRead + idRead);
    // The box stays the one for a write; the progress line names the logger written.
    EXPECT_EQ(desk.boxTexts().last(), "Setup device OK.");
    EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(),
              "Save to Device: QV0002 written");
}

TEST_F(SeveralLoggers, CancelSendsNothingMoreAndSaysSo) {
    const QString formBefore = desk.window.control<QLineEdit>(u"recIntervalEntry").text();
    for (const WindowCommandCase& c : commandCases) {
        SCOPED_TRACE(c.name);
        desk.dialogs.boxes.clear();
        desk.logger.clearReceivedCommands();
        desk.second.clearReceivedCommands();

        clickAndWait(desk.window, [&] { c.run(desk.window); }); // no answer scripted: Cancel

        ASSERT_EQ(desk.dialogs.boxes.size(), 1U);
        EXPECT_EQ(desk.dialogs.boxes[0].kind, Kind::Choice);
        // The ID reads of the question only.
        EXPECT_EQ(desk.logger.receivedCommands(), idRead);
        EXPECT_EQ(desk.second.receivedCommands(), idRead);
        EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(),
                  noLoggerChosenText(c.command));
        EXPECT_FALSE(desk.linkIsOpen());
    }
    EXPECT_EQ(noLoggerChosenText(WindowCommand::Write),
              "Save to Device: no logger chosen; nothing was sent");
    EXPECT_EQ(desk.window.control<QLineEdit>(u"recIntervalEntry").text(), formBefore);
}

TEST_F(SeveralLoggers, AFailureOnTheChosenLoggerKeepsItsBoxAndNamesTheLogger) {
    desk.second.noReplyTo("GETSN:");
    desk.dialogs.choiceAnswers.push_back(1);

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    // Listed with what is known of it.
    ASSERT_EQ(desk.choices().size(), 1U);
    EXPECT_EQ(desk.choices()[0].choices,
              (QStringList{QString::fromUtf8("QV0001 — HID, sim-hid-0"),
                           QString::fromUtf8("(no device ID) — HID, sim-hid-1")}));
    EXPECT_EQ(desk.boxTexts().last(), "Read device failed.");
    EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(),
              "Read Device: sim-hid-1: the logger did not answer");
    EXPECT_EQ(desk.logger.receivedCommands(), idRead);
}

TEST_F(SeveralLoggers, AChosenLoggerThatIsGoneIsNotReplacedByTheOther) {
    desk.dialogs.choiceAnswers.push_back(1);
    desk.dialogs.onBox = [this](const RecordingDialogs::Box& box) {
        if (box.kind == Kind::Choice) {
            desk.second.unplug();
        }
    };

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_EQ(desk.logger.receivedCommands(), idRead);
    EXPECT_EQ(desk.boxTexts().last(), "No device detected. Please confirm USB connection");
    EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(),
              "Read Device: QV0002: no logger found");
    // The next command searches every device again: only one is left, so it asks nothing.
    desk.dialogs.boxes.clear();
    clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    EXPECT_TRUE(desk.choices().empty());
    EXPECT_EQ(desk.window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0001");
}

TEST_F(DeskTest, AHidAndASerialLoggerAreBothOffered) {
    LoggerDesk desk(DeskLink::Hid, capture.trace, secrets);
    SimulatedLogger& serial =
        desk.bench.plugSerial(QStringLiteral("ttyACM0"), QStringLiteral("USB Serial Device"),
                              withId(QStringLiteral("QV0009")));
    desk.dialogs.choiceAnswers.push_back(1);

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    ASSERT_EQ(desk.dialogs.boxes.front().kind, Kind::Choice);
    EXPECT_EQ(desk.dialogs.boxes.front().choices,
              (QStringList{QString::fromUtf8("QV0001 — HID, sim-hid-0"),
                           QString::fromUtf8("QV0009 — serial, ttyACM0")}));
    EXPECT_EQ(desk.window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0009");
    EXPECT_EQ(desk.logger.receivedCommands(), idRead);
    // Over serial the ID is read as a read begins.
    ASSERT_GE(serial.receivedCommands().size(), 2);
    EXPECT_EQ(serial.receivedCommands().mid(0, 2),
              (QStringList{"AT+G_CUS_DATA_BEG:", "AT+GETSN:"}));
    EXPECT_EQ(desk.window.control<QLabel>(u"progressLine").text(), "Read Device: QV0009 read");
}

TEST_F(DeskTest, WithOneLoggerNothingIsAskedAndTheLineStaysQuiet) {
    for (const WindowCommandCase& c : commandCases) {
        SCOPED_TRACE(c.name);
        WritableDesk desk(DeskLink::Hid, capture.trace, secrets);

        clickAndWait(desk.window, [&] { c.run(desk.window); });

        for (const RecordingDialogs::Box& box : desk.dialogs.boxes) {
            EXPECT_NE(box.kind, Kind::Choice);
        }
        EXPECT_FALSE(desk.logger.receivedCommands().isEmpty());
        EXPECT_FALSE(desk.window.control<QLabel>(u"progressLine").text().contains("sim-hid-0"));
        EXPECT_FALSE(desk.window.control<QLabel>(u"progressLine").text().contains("QV0001"));
    }
}

} // namespace
