// The window's logger commands on their own thread: the window's thread keeps handling events,
// one command runs at a time with the window locked, the progress line says what runs and how
// a box-less command ended, and closing the window stops a command at its next step.
#include "app/command_progress_text.h"
#include "config/time_zone_table.h"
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
#include <set>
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
    void fillForm() {
        MainDlg& window = desk.window;
        window.recIntervalEntry->setText("10");
        window.startDelayEntry->setText("30");
        window.timezoneDrop->setCurrentIndex(tzShowValue().indexOf("+8:00"));
        window.h1Entry->setText("25");
        window.l1Entry->setText("-5");
        window.pdfPasswordEntry->setText("pw");
    }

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
            desk.window.commandThread().onWindow(
                [this, &text] { text = desk.window.progressLine->text(); });
        });
    }

    WindowOnBench desk;
};

TEST_F(WindowThread, CommandsRunOffTheWindowsThreadWhileItHandlesItsEvents) {
    ThreadNotingTrace noting;
    WindowOnBench onBench(noting.trace, secrets);
    onBench.bench.plugHid();
    bool handledDuringCommand = false;
    QTimer::singleShot(0, [&] { handledDuringCommand = onBench.window.commandThread().running(); });

    onBench.window.readDeviceSetting();

    EXPECT_TRUE(handledDuringCommand);
    EXPECT_EQ(onBench.boxTexts(), QStringList{"Read device OK."});
    ASSERT_FALSE(noting.writers.empty());
    EXPECT_EQ(noting.writers.count(std::this_thread::get_id()), 0U);
    EXPECT_FALSE(onBench.window.commandThread().running());
}

TEST_F(WindowThread, WhileACommandRunsTheWindowIsLockedAndASecondCommandDoesNothing) {
    SimulatedLogger& logger = desk.bench.plugHid();
    fillForm();
    desk.deviceMode = "QV";
    desk.window.timezoneDrop->setCurrentIndex(-1); // no zone: the write asks the clock question
    desk.dialogs.yesNoAnswers = {false};
    bool buttonsEnabled = true;
    bool actionsEnabled = true;
    QString intervalAtBox;
    desk.dialogs.onBox = [&](const RecordingDialogs::Box& box) {
        if (box.kind != RecordingDialogs::Kind::YesNo) {
            return;
        }
        buttonsEnabled =
            desk.window.buttonReadDevice->isEnabled() || desk.window.buttonSaveDevice->isEnabled();
        actionsEnabled = false;
        for (const QAction* action : desk.window.rootDlg->actions()) {
            actionsEnabled = actionsEnabled || action->isEnabled();
        }
        // A second command asked for meanwhile, by a handler or a shortcut, does nothing.
        desk.window.readDeviceSetting();
        desk.window.regeneratePDF();
        // The form takes no typing while the write runs.
        QTest::keyClicks(desk.window.recIntervalEntry, "99");
        intervalAtBox = desk.window.recIntervalEntry->text();
    };

    desk.window.saveDeviceSetting();

    EXPECT_FALSE(buttonsEnabled);
    EXPECT_FALSE(actionsEnabled);
    EXPECT_EQ(intervalAtBox, "10");
    EXPECT_EQ(desk.boxTexts(), QStringList({"Get UTC-0 Time Error! Retry?", "Get Time Error!"}));
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    EXPECT_TRUE(desk.window.buttonReadDevice->isEnabled());
    EXPECT_TRUE(desk.window.buttonSaveDevice->isEnabled());
    for (const QAction* action : desk.window.rootDlg->actions()) {
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }
}

TEST_F(WindowThread, TheProgressLineFollowsAReadAndIsGoneWhenItsBoxComes) {
    desk.bench.plugHid();
    QString duringRead;
    noteProgressAt(1500ms, duringRead); // the link opens after one second

    desk.window.readDeviceSetting();

    EXPECT_TRUE(duringRead.startsWith("Reading the logger: step ")) << duringRead.toStdString();
    EXPECT_EQ(desk.boxTexts(), QStringList{"Read device OK."});
    EXPECT_TRUE(desk.window.progressLine->text().isEmpty());
}

TEST_F(WindowThread, TheProgressLineSaysLookingForALoggerDuringTheSearch) {
    QString duringSearch;
    noteProgressAt(2500ms, duringSearch);

    desk.window.readDeviceSetting();

    EXPECT_EQ(duringSearch, QString::fromUtf8("Looking for a logger…"));
    EXPECT_EQ(desk.boxTexts(), QStringList{"No device detected. Please confirm USB connection"});
}

// Where the window has no box for how a command ended, the progress line says it until the
// next command.
TEST_F(WindowThread, BoxlessEndingsStayOnTheProgressLine) {
    desk.window.regeneratePDF();
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_EQ(desk.window.progressLine->text(), "Generate PDF: no logger found");

    SimulatedLogger& logger = desk.bench.plugHid();
    logger.noReplyTo(QStringLiteral("SETMODE:"));
    desk.window.resetDevice();
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_EQ(desk.window.progressLine->text(), "Mode=2: the logger did not answer");

    desk.window.readDeviceSetting();
    EXPECT_EQ(desk.boxTexts(), QStringList{"Read device OK."});
    EXPECT_TRUE(desk.window.progressLine->text().isEmpty());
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

    desk.window.readDeviceSetting();

    EXPECT_FALSE(desk.window.rootDlg->isVisible());
    EXPECT_TRUE(desk.boxTexts().isEmpty());
    // The search stopped before its pass after the close: far from its 11 passes.
    EXPECT_LT(desk.clock.elapsed(), 5s);
    EXPECT_FALSE(desk.window.commandThread().running());
}

TEST_F(WindowThread, ClosingDuringAReadStopsItAtItsNextCommandAndClosesTheLink) {
    SimulatedLogger& logger = desk.bench.plugHid();
    closeWindowAt(1500ms); // the link opens after one second
    const QString intervalBefore = desk.window.recIntervalEntry->text();

    desk.window.readDeviceSetting();

    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_FALSE(desk.linkIsOpen());
    EXPECT_FALSE(logger.receivedCommands().isEmpty());
    EXPECT_FALSE(logger.receivedCommands().join(' ').contains("GETPDFPWD"));
    EXPECT_EQ(desk.window.recIntervalEntry->text(), intervalBefore); // no form reload
    EXPECT_TRUE(capture.anyLineContains("stopped after"));
}

TEST_F(WindowThread, ClosingDuringAWriteSendsNothingMoreAndClosesTheLink) {
    // The commands a whole write sends, from a desk of its own.
    WindowOnBench whole(capture.trace, secrets);
    whole.startUp();
    SimulatedLogger& wholeLogger = whole.bench.plugHid();
    for (WindowOnBench* onBench : {&whole, &desk}) {
        onBench->window.recIntervalEntry->setText("10");
        onBench->window.startDelayEntry->setText("30");
        onBench->window.timezoneDrop->setCurrentIndex(tzShowValue().indexOf("+8:00"));
        onBench->window.h1Entry->setText("25");
        onBench->window.l1Entry->setText("-5");
        onBench->window.pdfPasswordEntry->setText("pw");
    }
    whole.window.saveDeviceSetting();
    ASSERT_EQ(whole.boxTexts(), QStringList{"Setup device OK."});
    const qsizetype wholeWrite = wholeLogger.receivedCommands().size();

    SimulatedLogger& logger = desk.bench.plugHid();
    closeWindowAt(1500ms); // the link opens after one second
    desk.window.saveDeviceSetting();

    EXPECT_TRUE(desk.boxTexts().isEmpty());
    EXPECT_FALSE(desk.linkIsOpen());
    EXPECT_GT(logger.receivedCommands().size(), 0);
    EXPECT_LT(logger.receivedCommands().size(), wholeWrite);
    EXPECT_TRUE(capture.anyLineContains("stopped after"));
}

} // namespace
