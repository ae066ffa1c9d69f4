// The window shows the wait cursor while a command works, the normal pointer while one of its
// boxes or file dialogs is open, and no cursor of its own once the command has ended, on its
// success and failure paths alike.
#include "app/busy_cursor.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

namespace {

// Reads the window's own cursor property, so the window need not be shown and the mouse need not
// be over it.
bool showsWaitCursor(const QWidget& window) {
    return window.cursor().shape() == Qt::WaitCursor;
}

// A Qt window with no cursor set reports the arrow as well, so this holds both during a pause and
// after the cursor has been taken back; the two cannot be told apart here.
bool showsNormalPointer(const QWidget& window) {
    return window.cursor().shape() == Qt::ArrowCursor;
}

// A trace that notes, for each line, whether the window showed the wait cursor as it was
// written, and a desk whose boxes note the same.
class BusyCursorTest : public ::testing::Test, protected TraceAndSecrets {
  protected:
    // A trace line or a box text, with the cursor state read at the instant it appeared. It has to
    // be noted then, because the cursor has already been given back when the test looks.
    struct Moment {
        QString what;
        bool busy;
    };

    // A started window with a logger on HID, or with no logger at all.
    LoggerDesk& desk(bool withLogger) {
        // The new desk is built before the old one is destroyed, so lines written during the
        // building are judged by the previous window, or by none in the first case.
        desk_ = std::make_unique<LoggerDesk>(DeskLink::Hid, trace_, secrets);
        if (!withLogger) {
            desk_->logger.unplug();
        }
        desk_->dialogs.onBox = [this](const RecordingDialogs::Box& box) {
            boxMoments.push_back({box.text, showsWaitCursor(*desk_->window.rootDlg)});
        };
        // Entries inside the ranges that their accessible descriptions give (interval 1 to 720,
        // delay 0 to 1440, temperatures -30.0 to 70.0), with the high limit above the low one.
        desk_->window.control<QLineEdit>(u"recIntervalEntry").setText("10");
        desk_->window.control<QLineEdit>(u"startDelayEntry").setText("30");
        desk_->window.control<QLineEdit>(u"h1Entry").setText("25");
        desk_->window.control<QLineEdit>(u"l1Entry").setText("-5");
        // Drops what building the desk and filling the form wrote, so that the checks judge the
        // command's lines alone.
        traceMoments.clear();
        return *desk_;
    }

    // To be called once the command has ended: it judges the moments noted on the way, then the
    // cursor as it stands.
    void expectBusyOnlyWhileWorking(const char* command) {
        SCOPED_TRACE(command);
        // At least one busy line is required first, since the loop below also passes when no line
        // holds AT+.
        const auto busyLines = std::count_if(traceMoments.begin(), traceMoments.end(),
                                             [](const Moment& moment) { return moment.busy; });
        EXPECT_GT(busyLines, 0) << "no trace line was written under the wait cursor";
        for (const Moment& moment : traceMoments) {
            if (moment.what.contains("AT+")) {
                EXPECT_TRUE(moment.busy)
                    << "logger traffic without the wait cursor: " << moment.what.toStdString();
            }
        }
        // With an empty list the loop below would check nothing. ASSERT leaves this helper only,
        // so the caller still goes on to its next case.
        ASSERT_FALSE(boxMoments.empty());
        for (const Moment& moment : boxMoments) {
            EXPECT_FALSE(moment.busy) << "box under the wait cursor: " << moment.what.toStdString();
        }
        EXPECT_TRUE(showsNormalPointer(*desk_->window.rootDlg))
            << "the window keeps a cursor after the command";
    }

    // Both lists are declared before trace_ and desk_, so they outlive the callbacks that append
    // to them.
    std::vector<Moment> traceMoments;
    std::vector<Moment> boxMoments;

  private:
    Trace trace_{[this](const QString& line) {
        // While the first desk is being built desk_ is still null, and its lines count as not
        // busy.
        traceMoments.push_back({line, desk_ && showsWaitCursor(*desk_->window.rootDlg)});
    }};
    std::unique_ptr<LoggerDesk> desk_;
};

TEST_F(BusyCursorTest, LoggerCommandsAreBusyUntilTheirBoxOnEveryPath) {
    struct Case {
        const char* name;
        bool withLogger;
        std::function<void(MainDlg&)> run;
        const char* box;
    };
    const std::vector<Case> cases = {
        {"read", true, [](MainDlg& w) { w.control<QPushButton>(u"buttonReadDevice").click(); },
         "Read device OK."},
        {"read without logger", false,
         [](MainDlg& w) { w.control<QPushButton>(u"buttonReadDevice").click(); },
         "No device detected. Please confirm USB connection"},
        {"write", true, [](MainDlg& w) { w.control<QPushButton>(u"buttonSaveDevice").click(); },
         "Setup device OK."},
        {"write without logger", false,
         [](MainDlg& w) { w.control<QPushButton>(u"buttonSaveDevice").click(); },
         "No device detected. Please confirm USB connection"},
        {"regenerate", true, [](MainDlg& w) { w.regeneratePDF(); }, nullptr},
        {"restore", true, [](MainDlg& w) { w.restoreDevice(); }, "Setup device OK."},
        {"restore without logger", false, [](MainDlg& w) { w.restoreDevice(); },
         "No device detected. Please confirm USB connection"},
        {"mode 2", true, [](MainDlg& w) { w.resetDevice(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxMoments.clear();
        LoggerDesk& d = desk(c.withLogger);
        clickAndWait(d.window, [&] { c.run(d.window); });
        if (c.box != nullptr) {
            ASSERT_FALSE(d.dialogs.boxes.empty());
            // The last box carries the outcome. Boxes shown before it are not compared by text,
            // but the cursor under each noted one is still checked.
            EXPECT_EQ(d.dialogs.boxes.back().text, c.box);
            expectBusyOnlyWhileWorking(c.name);
        } else {
            // A command that ends without a box still gives the cursor back.
            EXPECT_TRUE(std::any_of(traceMoments.begin(), traceMoments.end(),
                                    [](const Moment& moment) { return moment.busy; }));
            EXPECT_TRUE(showsNormalPointer(*d.window.rootDlg));
        }
    }
}

TEST_F(BusyCursorTest, TemplateSaveAndLoadAreBusyAfterTheFileIsChosen) {
    QTemporaryDir folder;
    const QString good = QDir(folder.path()).filePath("settings.ftpl");
    const QString missing = QDir(folder.path()).filePath("gone/settings.ftpl");
    struct Case {
        const char* name;
        bool save;
        QString path;
        const char* box;
    };
    // The order matters: the first case writes the file that "load" reads later. The folder "gone"
    // is never created, so saving to and loading from the second path both fail.
    const std::vector<Case> cases = {
        {"save", true, good, "Template saved OK."},
        {"save into a missing folder", true, missing, "Template file data error!"},
        {"load", false, good, "Loaded template OK."},
        {"load of a missing file", false, missing, "Template file data error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxMoments.clear();
        LoggerDesk& d = desk(false);
        // The answer is queued before the command starts, because the file dialog asks for it
        // during the call below.
        d.dialogs.fileAnswers.push_back(c.path);
        c.save ? d.window.saveTemplate() : d.window.loadTemplate();
        ASSERT_FALSE(d.dialogs.boxes.empty());
        EXPECT_EQ(d.dialogs.boxes.back().text, c.box);
        expectBusyOnlyWhileWorking(c.name);
    }
}

TEST(BusyCursor, ScopesNestAndEveryWayOutGivesTheCursorBack) {
    QWidget window;
    // Declared outside the try block so that it outlives the scopes and can still be asked for its
    // state after the exception.
    BusyCursor cursor(window);
    try {
        const BusyCursor::Scope outer(cursor);
        {
            const BusyCursor::Scope inner(cursor);
            EXPECT_TRUE(showsWaitCursor(window));
        }
        EXPECT_TRUE(showsWaitCursor(window)) << "the inner scope ended the outer one";
        {
            const BusyCursor::Pause pause(cursor);
            EXPECT_TRUE(showsNormalPointer(window));
        }
        EXPECT_TRUE(showsWaitCursor(window)) << "a pause did not end";
        // Unwinding destroys the outer scope without its block ending normally; the checks after
        // the catch show that this way out gives the cursor back too.
        throw std::runtime_error("a handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(showsNormalPointer(window));
    EXPECT_FALSE(cursor.busy());
}

} // namespace
