// The window's logger commands on their own thread: a click starts its command and returns, the
// window's thread keeps handling events and learns the command's end from its signal, one
// command runs at a time with the window locked, the progress line says what runs and how a
// box-less command ended, and closing the window stops a command at its next step and ends the
// program only once the command has ended.
#include "app/command_progress_text.h"
#include "settings/time_zone_table.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/trace_and_secrets.h"
#include "tests/support/window_on_bench.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A trace that notes which threads wrote its lines.
struct ThreadNotingTrace {
    Trace trace{[this](const QString&) {
        const std::lock_guard lock(mutex);
        writers.insert(std::this_thread::get_id());
    }};
    std::mutex mutex;
    std::set<std::thread::id> writers;
};

// A shown window over a bench of simulated loggers. Its clock task is not started: the window's
// thread then never waits for the virtual clock, which a test's clock event may hold while it
// acts on the window.
class WindowThread : public ::testing::Test, protected TraceAndSecrets {
  protected:
    WindowThread() : desk(capture.trace, secrets) {
        desk.window.rootDlg->show();
        desk.window.preload();
        desk.window.changeRuleEnableh1();
        desk.window.changeRuleEnablel1();
        QCoreApplication::processEvents(); // the form's first load
    }

    // A form that passes the input checks.
    static void fillForm(MainDlg& window) {
        window.control<QLineEdit>(u"recIntervalEntry").setText("10");
        window.control<QLineEdit>(u"startDelayEntry").setText("30");
        window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(tzShowValue().indexOf("+8:00"));
        window.control<QLineEdit>(u"h1Entry").setText("25");
        window.control<QLineEdit>(u"l1Entry").setText("-5");
        window.control<QLineEdit>(u"pdfPasswordEntry").setText("pw");
    }
    void fillForm() { fillForm(desk.window); }

    QLabel& progressLine() { return desk.window.control<QLabel>(u"progressLine"); }

    // At virtual time `at` the desktop closes the window, on the window's thread, while the
    // command waits.
    void closeWindowAt(std::chrono::milliseconds at) {
        desk.clock.schedule(at, [this] {
            desk.window.commandThread().onWindow([this] { desk.window.rootDlg->close(); });
        });
    }

    // At virtual time `at`, the progress line as the window's thread shows it.
    void noteProgressAt(std::chrono::milliseconds at, QString& text) {
        desk.clock.schedule(at, [this, &text] {
            desk.window.commandThread().onWindow([this, &text] { text = progressLine().text(); });
        });
    }

    WindowOnBench desk;
};

TEST_F(WindowThread, AClickReturnsAtOnceAndItsCommandEndsLaterOffTheWindowsThread) {
    ThreadNotingTrace noting;
    WindowOnBench onBench(noting.trace, secrets);
    onBench.bench.plugHid();
    std::optional<WindowCommand> endedCommand;
    const QObject endWatch;
    QObject::connect(&onBench.window.commandThread(), &CommandThread::commandEnded, &endWatch,
                     [&](WindowCommand command, const CommandEnd&) { endedCommand = command; });

    onBench.window.readDeviceSetting();

    // The handler has returned; the command runs on, its box still to come.
    EXPECT_TRUE(onBench.window.commandThread().running());
    EXPECT_FALSE(endedCommand);
    EXPECT_TRUE(onBench.boxTexts().isEmpty());
    EXPECT_FALSE(onBench.window.control<QPushButton>(u"buttonReadDevice").isEnabled());

    const std::optional<CommandEnd> end = waitForCommandEnd(onBench.window);

    ASSERT_TRUE(end && end->outcome);
    EXPECT_TRUE(end->outcome->done());
    EXPECT_FALSE(end->failed());
    EXPECT_EQ(endedCommand, WindowCommand::Read);
    EXPECT_EQ(onBench.boxTexts(), QStringList{"Read device OK."});
    EXPECT_EQ(onBench.window.control<QLineEdit>(u"deviceIdEntry").text(), "QV0001");
    ASSERT_FALSE(noting.writers.empty());
    EXPECT_EQ(noting.writers.count(std::this_thread::get_id()), 0U);
    EXPECT_FALSE(onBench.window.commandThread().running());
    EXPECT_TRUE(onBench.window.control<QPushButton>(u"buttonReadDevice").isEnabled());
}

// No handler runs inside another: a box of the command shows once its click has returned.
TEST_F(WindowThread, TheClickHasReturnedBeforeItsCommandAsksTheClockQuestion) {
    desk.bench.plugHid();
    fillForm();
    desk.deviceMode = "QV";
    desk.window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(-1); // the clock question
    bool clickReturned = false;
    std::optional<bool> returnedAtQuestion;
    desk.dialogs.onBox = [&](const RecordingDialogs::Box& box) {
        if (box.kind == RecordingDialogs::Kind::YesNo) {
            returnedAtQuestion = clickReturned;
        }
    };

    clickAndWait(desk.window, [&] {
        desk.window.saveDeviceSetting();
        clickReturned = true;
    });

    EXPECT_EQ(returnedAtQuestion, true);
    EXPECT_EQ(desk.boxTexts(), QStringList({"Get UTC-0 Time Error! Retry?", "Get Time Error!"}));
}

TEST_F(WindowThread, WhileACommandRunsTheWindowIsLockedAndASecondCommandDoesNothing) {
    SimulatedLogger& logger = desk.bench.plugHid();
    fillForm();
    desk.deviceMode = "QV";
    desk.window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(-1); // the clock question
    desk.dialogs.yesNoAnswers = {false};
    bool buttonsEnabled = true;
    bool actionsEnabled = true;
    QString intervalAtBox;
    desk.dialogs.onBox = [&](const RecordingDialogs::Box& box) {
        if (box.kind != RecordingDialogs::Kind::YesNo) {
            return;
        }
        buttonsEnabled = desk.window.control<QPushButton>(u"buttonReadDevice").isEnabled() ||
                         desk.window.control<QPushButton>(u"buttonSaveDevice").isEnabled();
        actionsEnabled = false;
        for (const QAction* action : desk.window.rootDlg->actions()) {
            actionsEnabled = actionsEnabled || action->isEnabled();
        }
        // A second command asked for meanwhile, by a handler or a shortcut, does nothing.
        desk.window.readDeviceSetting();
        desk.window.regeneratePDF();
        // The form takes no typing while the write runs.
        QTest::keyClicks(&desk.window.control<QLineEdit>(u"recIntervalEntry"), "99");
        intervalAtBox = desk.window.control<QLineEdit>(u"recIntervalEntry").text();
    };

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    EXPECT_FALSE(buttonsEnabled);
    EXPECT_FALSE(actionsEnabled);
    EXPECT_EQ(intervalAtBox, "10");
    EXPECT_EQ(desk.boxTexts(), QStringList({"Get UTC-0 Time Error! Retry?", "Get Time Error!"}));
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    EXPECT_TRUE(desk.window.control<QPushButton>(u"buttonReadDevice").isEnabled());
    EXPECT_TRUE(desk.window.control<QPushButton>(u"buttonSaveDevice").isEnabled());
    for (const QAction* action : desk.window.rootDlg->actions()) {
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }
}

TEST_F(WindowThread, TheProgressLineFollowsAReadAndIsGoneWhenItsBoxComes) {
    desk.bench.plugHid();
    QString duringRead;
    noteProgressAt(1500ms, duringRead); // the link opens after one second

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_TRUE(duringRead.startsWith("Reading the logger: step ")) << duringRead.toStdString();
    EXPECT_EQ(desk.boxTexts(), QStringList{"Read device OK."});
    EXPECT_TRUE(progressLine().text().isEmpty());
}

TEST_F(WindowThread, TheProgressLineSaysLookingForALoggerDuringTheSearch) {
    QString duringSearch;
    noteProgressAt(2500ms, duringSearch);

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_EQ(duringSearch, QString::fromUtf8("Looking for a logger…"));
    EXPECT_EQ(desk.boxTexts(), QStringList{"No device detected. Please confirm USB connection"});
}

// Where the window has no box for how a command ended, the progress line says it until the
// next command.
TEST_F(WindowThread, BoxlessEndingsStayOnTheProgressLine) {
    clickAndWait(desk.window, &MainDlg::regeneratePDF);
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_EQ(progressLine().text(), "Generate PDF: no logger found");

    SimulatedLogger& logger = desk.bench.plugHid();
    logger.noReplyTo(QStringLiteral("SETMODE:"));
    clickAndWait(desk.window, &MainDlg::resetDevice);
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_EQ(progressLine().text(), "Mode=2: the logger did not answer");

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(desk.boxTexts(), QStringList{"Read device OK."});
    EXPECT_TRUE(progressLine().text().isEmpty());
}

TEST(WindowProgressText, NamesTheCommandItsStepAndHowItEnded) {
    EXPECT_EQ(progressText(WindowCommand::Read,
                           {.stage = CommandProgress::Stage::Step, .step = 4, .steps = 12}),
              "Reading the logger: step 4 of 12");
    EXPECT_EQ(progressText(WindowCommand::Write,
                           {.stage = CommandProgress::Stage::Step, .step = 5, .steps = 9}),
              "Writing to the logger: step 5 of 9");
    EXPECT_EQ(progressText(WindowCommand::Restore, {.stage = CommandProgress::Stage::Found}),
              "Restore: talking to the logger");
    EXPECT_EQ(quietEndingText(WindowCommand::RegeneratePdf, {.ending = Ending::NoLogger}),
              "Generate PDF: no logger found");
    EXPECT_EQ(quietEndingText(WindowCommand::Restore, {.ending = Ending::Done}), "Restore: done");
    EXPECT_EQ(quietEndingText(WindowCommand::Write, {.ending = Ending::Declined}),
              "Save to Device: the clock question was declined; nothing was sent");
}

TEST_F(WindowThread, ClosingDuringTheSearchEndsItWithoutABox) {
    closeWindowAt(2500ms);

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_FALSE(desk.window.rootDlg->isVisible());
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    // The search stopped before its pass after the close: far from its 11 passes.
    EXPECT_LT(desk.clock.elapsed(), 5s);
    EXPECT_FALSE(desk.window.commandThread().running());
}

TEST_F(WindowThread, ClosingDuringAReadStopsItAtItsNextCommandAndClosesTheLink) {
    SimulatedLogger& logger = desk.bench.plugHid();
    closeWindowAt(1500ms); // the link opens after one second
    const QString intervalBefore = desk.window.control<QLineEdit>(u"recIntervalEntry").text();

    clickAndWait(desk.window, &MainDlg::readDeviceSetting);

    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_FALSE(desk.linkIsOpen());
    EXPECT_FALSE(logger.receivedCommands().isEmpty());
    EXPECT_FALSE(logger.receivedCommands().join(' ').contains("GETPDFPWD"));
    EXPECT_EQ(desk.window.control<QLineEdit>(u"recIntervalEntry").text(),
              intervalBefore); // no form reload
    EXPECT_TRUE(capture.anyLineContains("stopped after"));
}

TEST_F(WindowThread, ClosingDuringAWriteSendsNothingMoreAndClosesTheLink) {
    // The commands a whole write sends, from a desk of its own.
    WindowOnBench whole(capture.trace, secrets);
    whole.startUp();
    SimulatedLogger& wholeLogger = whole.bench.plugHid();
    fillForm(whole.window);
    fillForm();
    clickAndWait(whole.window, &MainDlg::saveDeviceSetting);
    ASSERT_EQ(whole.boxTexts(), QStringList{"Setup device OK."});
    const qsizetype wholeWrite = wholeLogger.receivedCommands().size();

    SimulatedLogger& logger = desk.bench.plugHid();
    closeWindowAt(1500ms); // the link opens after one second
    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_FALSE(desk.linkIsOpen());
    EXPECT_GT(logger.receivedCommands().size(), 0);
    EXPECT_LT(logger.receivedCommands().size(), wholeWrite);
    EXPECT_TRUE(capture.anyLineContains("stopped after"));
}

// A failure the command raises ends it: its end says so, the window is unlocked and its
// progress line cleared, and the failure is written to standard error; nothing reaches the
// application's guard.
TEST_F(WindowThread, AFailureTheCommandRaisesIsItsEndAndIsWrittenToStandardError) {
    // During the search, which no logger ends early.
    desk.clock.schedule(1500ms, [] { throw std::runtime_error("the bench broke"); });

    testing::internal::CaptureStderr();
    const std::optional<CommandEnd> end = clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    const std::string errors = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(end);
    EXPECT_EQ(end->failure, "the bench broke");
    EXPECT_FALSE(end->outcome);
    EXPECT_EQ(errors, "Unhandled failure in an event handler: the bench broke\n");
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_TRUE(progressLine().text().isEmpty());
    EXPECT_FALSE(desk.window.commandThread().running());
    EXPECT_TRUE(desk.window.control<QPushButton>(u"buttonReadDevice").isEnabled());

    // The next command runs as ever.
    desk.bench.plugHid();
    clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    EXPECT_EQ(desk.boxTexts(), QStringList{"Read device OK."});
}

// The program goes on while a command that the close stopped ends, and ends after it: the
// write asks its clock question again after the close, which only the window's thread answers.
TEST_F(WindowThread, ClosedDuringACommandTheProgramEndsOnlyOnceTheCommandHasEnded) {
    WindowOnBench shown(capture.trace, secrets);
    shown.bench.plugHid();
    shown.deviceMode = "QV";
    shown.dialogs.yesNoAnswers = {true}; // retry: the write asks again
    shown.dialogs.onBox = [&](const RecordingDialogs::Box& box) {
        if (box.kind == RecordingDialogs::Kind::YesNo) {
            shown.window.rootDlg->close();
        }
    };
    bool endedInTheLoop = false;
    const QObject watch;
    QObject::connect(&shown.window.commandThread(), &CommandThread::commandEnded, &watch,
                     [&] { endedInTheLoop = true; });
    // Once the start-up form reload, queued by show, has run.
    QTimer::singleShot(0, &watch, [&] {
        QTimer::singleShot(0, &watch, [&] {
            fillForm(shown.window);
            shown.window.control<QComboBox>(u"timezoneDrop").setCurrentIndex(-1);
            shown.window.saveDeviceSetting();
        });
    });
    // Only a program that never ends meets this.
    QTimer::singleShot(60s, &watch, [] { QCoreApplication::quit(); });

    shown.window.show();

    EXPECT_TRUE(endedInTheLoop);
    EXPECT_FALSE(shown.window.commandThread().running());
    EXPECT_FALSE(shown.window.rootDlg->isVisible());
    EXPECT_EQ(shown.boxTexts(), QStringList{"Get UTC-0 Time Error! Retry?"});
}

// A window that goes while its command waits for it stops the command and waits for its
// thread: no thread outlives the window.
TEST_F(WindowThread, AWindowThatGoesWhileItsCommandWaitsForItEndsTheCommandFirst) {
    auto gone = std::make_unique<WindowOnBench>(capture.trace, secrets);
    SimulatedLogger& logger = gone->bench.plugHid();
    gone->window.readDeviceSetting();
    ASSERT_TRUE(gone->window.commandThread().running());

    // The command's first word to the window, as its search starts, is never answered.
    const QStringList sent = logger.receivedCommands();
    gone.reset();

    EXPECT_TRUE(sent.isEmpty());
    // The command went no further: it found no logger and opened no link.
    EXPECT_FALSE(capture.anyLineContains("HID device:"));
}

} // namespace
