// The context menu and shortcuts reach the template and maintenance handlers; the commands
// that change a logger ask first.
#include "tests/support/click_and_wait.h"
#include "tests/support/window_fixture.h"
#include "ui_text/tool_version.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The window is started in the constructor, so each test finds the actions already in place.
class CommandMenu : public WindowFixture {
  protected:
    CommandMenu() { startUp(); }

    // Looks an action up by object name, so a changed menu text breaks only the test that compares
    // texts. ASSERT needs a void function, hence EXPECT here: it reports the missing name before
    // the caller uses the pointer.
    QAction* action(const char* name) {
        QAction* found = window.rootDlg->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Searches all boxes recorded so far, so a test has to clear them between two commands;
    // otherwise the dialog of an earlier command could answer for a later one.
    bool askedForFile(RecordingDialogs::Kind kind) const {
        for (const auto& box : dialogs.boxes) {
            if (box.kind == kind) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(CommandMenu, TheWindowBackgroundOffersEveryHiddenCommand) {
    // Under this policy Qt builds the context menu from the widget's own actions, so the list
    // compared below is the menu itself, in its order.
    EXPECT_EQ(window.rootDlg->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* entry : window.rootDlg->actions()) {
        if (!entry->isSeparator()) {
            texts.append(entry->text());
        }
    }
    QStringList entries({QString::fromUtf8("Load Template…"), QString::fromUtf8("Save Template…"),
                         "Generate PDF", QString::fromUtf8("Restore…"),
                         QString::fromUtf8("Switch to mode 2…")});
#ifdef KELVANE_AUDIT_TRAIL
    // Present only in builds with the audit trail, and expected just before the About entry
    // because the lists are compared in order.
    entries.append(QString::fromUtf8("Audit trail…"));
#endif
    entries.append(QString::fromUtf8("About Kelvane config tool…"));
    EXPECT_EQ(texts, entries);
    EXPECT_EQ(action("actionLoadTemplate")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(action("actionSaveTemplate")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(CommandMenu, TemplateEntriesAndShortcutsOpenTheFileDialogs) {
    action("actionLoadTemplate")->trigger();
    EXPECT_TRUE(askedForFile(RecordingDialogs::Kind::OpenFile));

    dialogs.boxes.clear();
    action("actionSaveTemplate")->trigger();
    EXPECT_TRUE(askedForFile(RecordingDialogs::Kind::SaveFile));

    // The same handlers through the keys, delivered as the window would get them.
    for (const auto& [key, kind] : {std::pair{Qt::Key_O, RecordingDialogs::Kind::OpenFile},
                                    std::pair{Qt::Key_S, RecordingDialogs::Kind::SaveFile}}) {
        dialogs.boxes.clear();
        QKeySequence sequence(Qt::CTRL | key);
        // The event goes straight to the action and not through Qt's shortcut map, so the test
        // needs neither an active window nor a registered shortcut id; 0 will do.
        QShortcutEvent shortcut(sequence, 0);
        QAction* bound =
            key == Qt::Key_O ? action("actionLoadTemplate") : action("actionSaveTemplate");
        QApplication::sendEvent(bound, &shortcut);
        EXPECT_TRUE(askedForFile(kind)) << sequence.toString().toStdString();
    }
}

TEST_F(CommandMenu, RegenerateRunsAtOnceAndRestoreAndModeTwoAskFirst) {
    SimulatedLogger& logger = bench.plugHid();

    clickAndWait(window, [this] { action("actionRegeneratePDF")->trigger(); });
    EXPECT_EQ(logger.state().pdfRegenerations, 1);

    // One refusal for each of the two commands that follow.
    dialogs.yesNoAnswers = {false, false};
    clickAndWait(window, [this] { action("actionRestoreDevice")->trigger(); });
    EXPECT_EQ(dialogs.lastDefaultAnswer, Dialogs::DefaultAnswer::No); // Enter changes nothing
    // Set to the opposite value first; otherwise the No left by the restore question would satisfy
    // the check after the mode command.
    dialogs.lastDefaultAnswer = Dialogs::DefaultAnswer::Yes;
    clickAndWait(window, [this] { action("actionResetDevice")->trigger(); });
    EXPECT_EQ(dialogs.lastDefaultAnswer, Dialogs::DefaultAnswer::No);
    // A refusal must leave the logger's state alone, and the restore command must not even have
    // been sent.
    EXPECT_EQ(logger.state().restores, 0);
    EXPECT_EQ(logger.state().mode, 1);
    EXPECT_FALSE(logger.receivedCommands().join(' ').contains("DEVRESTORE"));

    // The same two commands with consent: exactly one restore is counted and the mode goes from 1
    // to 2, so the refusals above left nothing pending.
    dialogs.yesNoAnswers = {true, true};
    clickAndWait(window, [this] { action("actionRestoreDevice")->trigger(); });
    clickAndWait(window, [this] { action("actionResetDevice")->trigger(); });
    EXPECT_EQ(logger.state().restores, 1);
    EXPECT_EQ(logger.state().mode, 2);
}

// The About box names the version the command line reports, the licence, and the home page and
// fault tracker that the package's metainfo gives (the build takes them from there).
TEST_F(CommandMenu, AboutNamesTheVersionLicenceHomePageAndFaultTracker) {
    action("actionAbout")->trigger();

    ASSERT_EQ(dialogs.boxes.size(), 1U);
    const QString text = dialogs.boxes.front().text;
    for (const QString& part :
         {toolVersion(), QStringLiteral("Licence: MIT"), toolHomePage(), toolFaultReports()}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    }
    // Every text contains the empty string, so the loop above would accept an empty address; these
    // two checks rule that out.
    EXPECT_TRUE(toolHomePage().startsWith("https://"));
    EXPECT_TRUE(toolFaultReports().startsWith("https://"));
}

} // namespace
