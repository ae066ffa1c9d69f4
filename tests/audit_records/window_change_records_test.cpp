// The window's Save to Device and maintenance commands each leave one audit record; when the
// store cannot be written a box names it and nothing is sent; a reason is asked where the
// settings file wants one.
#include "app/command_endings.h"
#include "audit_view/record_fields.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/writable_record.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Drives the window's commands against simulated loggers and reads the audit store afterwards to
// see what each run left there. A test builds a desk holding the window, its recorded dialogs and
// its own store, sets up the logger's behaviour and the dialog answers, then runs a handler
// through clickAndWait. Those answers and hooks have to be in place before the click, because the
// command meets them while it runs. Only after the click are the records, the commands the logger
// received and the boxes compared. The last test adds a command-line station on a second thread
// that writes to the same store.
class WindowChangeRecords : public DeskTest {
  protected:
    // Reads with the key folder the window itself was given, so the result's verified status is
    // judged with the window's keys. It takes a fresh reading at each call: a result fetched
    // before another command does not show that command's record.
    static StoredRecords stored(const WindowOnBench& desk) {
        return storedRecords(desk.windowTrail.storePath(), desk.windowTrail.audit.keyFolder);
    }

    // Looks the action up by its object name, so renaming the action in the form breaks the test
    // here and not at compile time. A failed ASSERT leaves this helper only; the calling test
    // carries on, and a later count of records then fails too.
    static void trigger(MainDlg& window, const char* action) {
        QAction* found = window.rootDlg->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        clickAndWait(window, [found] { found->trigger(); });
    }
};

TEST_F(WindowChangeRecords, SaveToDeviceMakesOneRecordWhateverItsEnding) {
    // The cases differ in how the logger or the form misbehaves, while the checks are shared.
    // `sends` says whether any change may reach the logger: a refused, unanswered or cut-off
    // command has still been sent, and only the bad start time stops the save before the first
    // one.
    struct Case {
        const char* what;
        std::function<void(SimulatedLogger&)> misbehave;
        std::function<void(MainDlg&)> form;
        QString ending;
        bool sends;
    };
    const auto asIs = [](MainDlg&) {};
    const std::vector<Case> cases = {
        {"done", [](SimulatedLogger&) {}, asIs, "done", true},
        {"refused", [](SimulatedLogger& l) { l.errorReplyTo("SETTEMPPERIOD:"); }, asIs, "refused",
         true},
        {"no reply", [](SimulatedLogger& l) { l.noReplyTo("SETTIME:"); }, asIs, "no-reply", true},
        {"link lost", [](SimulatedLogger& l) { l.vanishOn("SETHIGHTEMP:"); }, asIs, "link-lost",
         true},
        {"a start time the logger cannot take", [](SimulatedLogger&) {},
         [](MainDlg& window) {
             window.controlVariable(u"startMode").set(1);
             // The start time is set along with start mode 1. The save then ends as
             // "input-refused" with nothing sent, yet it still has to leave its one record.
             window.control<QLineEdit>(u"startTimeEntry").setText("2024-03-06 08:00");
         },
         "input-refused", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
        c.misbehave(desk.logger);
        c.form(desk.window);
        // Dropping what the logger has received so far makes the later sentAnyChange speak of the
        // save alone.
        desk.logger.clearReceivedCommands();

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_EQ(sentAnyChange(desk.logger), c.sends);
        const StoredRecords trail = stored(desk);
        // This has to be an ASSERT: front() on an empty list is undefined behaviour, so the test
        // must stop here when no record was made.
        ASSERT_EQ(trail.records.size(), 1u);
        const AuditRecord& written = trail.records.front();
        EXPECT_EQ(written.endingText(), c.ending);
        EXPECT_EQ(written.entry.frontEnd, "window");
        EXPECT_EQ(written.entry.action, "write");
        EXPECT_EQ(written.entry.link, "hid");
        EXPECT_FALSE(written.entry.loggerName().isEmpty());
        // The closing part lists the commands that went out, so it is empty exactly when nothing
        // was sent. In the "refused" case, for example, `sends` is true and the list must hold
        // something even though the save failed.
        EXPECT_EQ(written.closing->end.commands.isEmpty(), !c.sends);
        EXPECT_TRUE(trail.verified.ok());
    }
}

TEST_F(WindowChangeRecords, AWriteStoppedPartWayIsRecordedAsInterrupted) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    CommandThread& thread = desk.window.commandThread();
    // The stop is requested from inside the logger's handling of the high limit command, which
    // puts it in the middle of the write on every run without any timing. The command being
    // handled at that moment still counts as sent, so it must be the last one in the record and
    // nothing may follow it.
    desk.logger.whenReceived("SETHIGHTEMP:", [&thread] { thread.requestStop(); });

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    const StoredRecords trail = stored(desk);
    ASSERT_EQ(trail.records.size(), 1u);
    EXPECT_EQ(trail.records.front().endingText(), "interrupted");
    EXPECT_TRUE(trail.records.front().closing->end.commands.last().startsWith("AT+SETHIGHTEMP:"));
}

TEST_F(WindowChangeRecords, AWriteAfterAReadKeepsTheSettingsReadAndSent) {
    // This desk is used because the test plugs in a logger with a state of its own, whose values
    // must be told apart from those typed later.
    StartedWindow desk(capture.trace, secrets);
    LoggerState held;
    held.deviceId = QStringLiteral("QV0031");
    held.intervalSeconds = 300;
    held.pdfPassword = QStringLiteral("pw");
    desk.bench.plugHid(kFirstHidPair, held);
    clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    // Only the interval is altered after the read. The logger held 300 seconds, so the record must
    // show 5 minutes before and 15 sent, which proves that the two sets of settings are taken at
    // different moments.
    desk.window.control<QLineEdit>(u"recIntervalEntry").setText("15");

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    const StoredRecords trail = stored(desk);
    ASSERT_EQ(trail.records.size(), 1u) << "the read makes none";
    const AuditEntry& entry = trail.records.front().entry;
    EXPECT_EQ(entry.deviceId, "QV0031");
    EXPECT_EQ(entry.settingsBefore["recordIntervalMinutes"].toInt(), 5);
    EXPECT_EQ(entry.settingsSent["recordIntervalMinutes"].toInt(), 15);
    // The password was read as "pw" and not edited, so the record says "unchanged" in place of a
    // value. The next check makes sure that the settings from before the change do not give the
    // password away either.
    EXPECT_EQ(entry.settingsSent["pdfPassword"].toString(), "unchanged");
    EXPECT_NE(entry.settingsBefore["pdfPassword"].toString(), "pw");
    EXPECT_EQ(trail.records.front().endingText(), "done");
}

// Two loggers on USB HID: QV0001 at sim-hid-0 and SIM0002 at sim-hid-1. The window's record
// names the logger its command talked to: the last read's device ID and settings only where the
// command's link is that read's logger.
TEST_F(WindowChangeRecords, TheRecordNamesTheLoggerTheCommandTalkedToNotTheOneReadBefore) {
    struct Case {
        const char* what;
        int chosen; // the logger the change is for, after a read of sim-hid-1
        std::function<void(MainDlg&)> run;
        QString action;
        QString progressLine; // how the progress line begins
    };
    const std::vector<Case> cases = {
        {"Save to Device of the other logger", 0, [](MainDlg& w) { w.saveDeviceSetting(); },
         "write", "Save to Device: "},
        {"Mode=2 of the other logger", 0, [](MainDlg& w) { w.resetDevice(); }, "mode2", "Mode=2: "},
        {"Save to Device of the logger read", 1, [](MainDlg& w) { w.saveDeviceSetting(); }, "write",
         "Save to Device: SIM0002 written"},
        {"Mode=2 of the logger read", 1, [](MainDlg& w) { w.resetDevice(); }, "mode2",
         "Mode=2: SIM0002 done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
        LoggerState second;
        second.deviceId = QStringLiteral("SIM0002");
        second.intervalSeconds = 300;
        desk.bench.plugHid(kFirstHidPair, second);
        // Answers are used up in order: the first 1 picks sim-hid-1 for the read, the second picks
        // the logger for the change. With `chosen` 0 the change goes to a logger that was never
        // read. The queued yes is for the Mode=2 cases, which ask before they act.
        desk.dialogs.choiceAnswers = {1, c.chosen};
        desk.dialogs.yesNoAnswers = {true};
        clickAndWait(desk.window, &MainDlg::readDeviceSetting);
        // The cases mean something only if the read really took SIM0002. Without this check, a
        // read of the other logger would make the later comparisons fail for a misleading reason.
        ASSERT_EQ(desk.window.control<QLineEdit>(u"deviceIdEntry").text(), "SIM0002");

        clickAndWait(desk.window, [&] { c.run(desk.window); });

        // The progress line names the logger the command talked to, as the record must.
        const QString progressLine = desk.window.control<QLabel>(u"progressLine").text();
        EXPECT_TRUE(progressLine.startsWith(c.progressLine)) << progressLine.toStdString();
        // Checked in both directions: SIM0002 must appear when it was chosen and must be absent
        // when it was not. A line that kept the name from the last read would fail the two cases
        // with `chosen` 0.
        EXPECT_EQ(progressLine.contains("SIM0002"), c.chosen == 1) << progressLine.toStdString();
        const StoredRecords trail = stored(desk);
        ASSERT_EQ(trail.records.size(), 1u);
        const AuditRecord& record = trail.records.front();
        EXPECT_EQ(record.entry.action, c.action);
        EXPECT_EQ(record.endingText(), "done");
        EXPECT_EQ(record.entry.node, c.chosen == 0 ? "sim-hid-0" : "sim-hid-1");
        EXPECT_EQ(record.entry.link, "hid");
        // For the logger that was not read, the record may claim only what the link tells, which
        // is the node. The device ID stays empty, the display text says so, and no settings from
        // before the change are given. For the logger that was read, 300 seconds appear as 5
        // minutes.
        if (c.chosen == 0) {
            EXPECT_EQ(record.entry.deviceId, "");
            EXPECT_EQ(loggerText(record.entry), "sim-hid-0 (device ID not read)");
            EXPECT_TRUE(record.entry.settingsBefore.isEmpty())
                << "SIM0002's settings are not the other logger's";
        } else {
            EXPECT_EQ(record.entry.deviceId, "SIM0002");
            if (c.action == "write") {
                EXPECT_EQ(record.entry.settingsBefore["recordIntervalMinutes"].toInt(), 5);
                EXPECT_EQ(record.entry.settingsSent["deviceId"].toString(), "SIM0002");
            }
        }
        EXPECT_TRUE(trail.verified.ok());
    }
}

// A logger found gone after the read (a later command found no logger) may be another once
// plugged in again: the next change names its node alone.
TEST_F(WindowChangeRecords, ALoggerFoundGoneSinceTheReadIsNamedByItsNodeAlone) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    clickAndWait(desk.window, &MainDlg::readDeviceSetting);
    desk.logger.unplug();
    // The command runs while the logger is unplugged, and this is how the window learns that it
    // has gone. Unplugging and plugging in again with no command between would not exercise the
    // rule.
    clickAndWait(desk.window, &MainDlg::regeneratePDF);
    desk.logger.plug();

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    const StoredRecords trail = stored(desk);
    ASSERT_FALSE(trail.records.empty());
    // The newest record is taken because the failed PDF command may have left one of its own ahead
    // of it. For the same reason the test asks only that the list is not empty, and does not fix
    // its length.
    const AuditRecord& written = trail.records.back();
    EXPECT_EQ(written.entry.action, "write");
    EXPECT_EQ(written.endingText(), "done");
    EXPECT_EQ(written.entry.deviceId, "");
    EXPECT_EQ(written.entry.node, "sim-hid-0");
}

TEST_F(WindowChangeRecords, ThePasswordTypedInTheFormNeverReachesTheStore) {
    WritableDesk desk(DeskLink::Serial, capture.trace, secrets);
    desk.window.control<QLineEdit>(u"pdfPasswordEntry").setText("form-secret-9");

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    // Three facts belong together here: the logger got the password, the record names the command
    // that carried it, and the value is nowhere in the store. Without the first two, the last
    // would also hold if the password had never been sent at all.
    EXPECT_EQ(desk.logger.state().pdfPassword, "form-secret-9");
    const StoredRecords trail = stored(desk);
    ASSERT_EQ(trail.records.size(), 1u);
    EXPECT_FALSE(trail.records.front().closing->end.commands.filter("SETPDFPWD").isEmpty());
    EXPECT_FALSE(storeHolds(desk.windowTrail.storePath(), "form-secret-9"));
}

TEST_F(WindowChangeRecords, EveryMaintenanceCommandMakesOneRecordAndADeclinedOneToo) {
    StartedWindow desk(capture.trace, secrets);
    SimulatedLogger& logger = desk.bench.plugHid();

    trigger(desk.window, "actionRegeneratePDF");
    // The three answers go to restore, reset and the second restore, in that order. The PDF
    // command is triggered before any answer is queued. If a command came to ask one question more
    // or fewer, the answers would shift and the endings below would no longer match.
    desk.dialogs.yesNoAnswers = {true, true, false};
    trigger(desk.window, "actionRestoreDevice");
    trigger(desk.window, "actionResetDevice");
    logger.clearReceivedCommands();
    trigger(desk.window, "actionRestoreDevice");

    EXPECT_TRUE(logger.receivedCommands().isEmpty()) << "declined: nothing sent";
    const StoredRecords trail = stored(desk);
    ASSERT_EQ(trail.records.size(), 4u);
    QStringList actions;
    for (const AuditRecord& record : trail.records) {
        actions.append(record.entry.action);
        EXPECT_EQ(record.entry.frontEnd, "window");
    }
    EXPECT_EQ(actions, QStringList({"regenerate-pdf", "restore", "mode2", "restore"}));
    EXPECT_EQ(endingsOf(trail.records), QStringList({"done", "done", "done", "declined"}));
    // Index 1 is the first restore, following the order of the actions list above. One restore
    // consists of two commands, and both belong to its single record.
    EXPECT_EQ(trail.records[1].closing->end.commands,
              QStringList({"AT+DEVRESTORE:", "AT+DEVRESET:"}));
    EXPECT_TRUE(trail.verified.ok());
}

TEST_F(WindowChangeRecords, AStoreThatCannotBeWrittenShowsABoxAndSendsNothing) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    // A plain file stands where the store's folder would have to be, so the database cannot be
    // created below it. Unlike a folder without write permission, this also fails for a user who
    // may write anywhere.
    const QString blocker = desk.windowTrail.folder.filePath("file");
    QFile notAFolder(blocker);
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    desk.windowTrail.audit.store = blocker + "/audit.sqlite";

    for (const auto handler : {&MainDlg::saveDeviceSetting, &MainDlg::regeneratePDF}) {
        // Both handlers share one desk, so the boxes are emptied on each pass. Otherwise the
        // second pass would count two boxes and examine the first handler's.
        desk.dialogs.boxes.clear();
        desk.logger.clearReceivedCommands();

        clickAndWait(desk.window, handler);

        EXPECT_FALSE(sentAnyChange(desk.logger));
        ASSERT_EQ(desk.dialogs.boxes.size(), 1u);
        EXPECT_EQ(desk.dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
        // The expected opening is built with an empty cause and trimmed, so that the comparison
        // covers the fixed wording alone. The cause that follows is checked separately, through
        // the store's path.
        EXPECT_TRUE(desk.dialogs.boxes[0].text.startsWith(notRecordedText(QString()).trimmed()))
            << desk.dialogs.boxes[0].text.toStdString();
        EXPECT_TRUE(desk.dialogs.boxes[0].text.contains(desk.windowTrail.audit.store))
            << desk.dialogs.boxes[0].text.toStdString();
    }
}

TEST_F(WindowChangeRecords, AStoreNamedInAFormThatCannotBeReadIsNotPassedOver) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    // The address has a user and a password but nothing after the "@". The save must stop with a
    // box that names the variable to correct, and must neither go on without a record nor repeat
    // the password in its text.
    desk.windowTrail.audit.store = QStringLiteral("postgresql://ann:s3cret@");
    desk.dialogs.boxes.clear();

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    EXPECT_FALSE(sentAnyChange(desk.logger));
    ASSERT_EQ(desk.dialogs.boxes.size(), 1u);
    EXPECT_TRUE(desk.dialogs.boxes[0].text.contains("KELVANE_AUDIT_DB"))
        << desk.dialogs.boxes[0].text.toStdString();
    EXPECT_FALSE(desk.dialogs.boxes[0].text.contains("s3cret"));
}

TEST_F(WindowChangeRecords, AReasonIsAskedOnlyWhereTheSettingsWantOne) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    desk.windowTrail.audit.requireReason = true;
    // One answer for each of the three commands that follow: no value stands for a cancelled
    // question, two spaces for a reason that is empty once trimmed, and the last is a real reason.
    // The first two commands must send nothing and leave no record, so the store holds one record
    // after the third.
    desk.dialogs.textAnswers = {std::nullopt, QStringLiteral("  "),
                                QStringLiteral("new probe fitted")};
    desk.logger.clearReceivedCommands();

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting); // cancelled
    clickAndWait(desk.window, &MainDlg::regeneratePDF);     // an empty reason
    EXPECT_TRUE(desk.logger.receivedCommands().isEmpty());
    EXPECT_TRUE(stored(desk).records.empty());
    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

    const StoredRecords trail = stored(desk);
    ASSERT_EQ(trail.records.size(), 1u);
    EXPECT_EQ(trail.records.front().entry.reason, "new probe fitted");
    EXPECT_EQ(trail.records.front().endingText(), "done");

    desk.windowTrail.audit.requireReason = false;
    // The text questions so far are counted because the boxes pile up over the test. An equal
    // count after the next command shows that switching the setting off takes effect at once, in a
    // window that is already running. The cast below brings the number back to the signed type
    // that count_if returns.
    const size_t questions = std::count_if(
        desk.dialogs.boxes.begin(), desk.dialogs.boxes.end(),
        [](const RecordingDialogs::Box& box) { return box.kind == RecordingDialogs::Kind::Text; });
    clickAndWait(desk.window, &MainDlg::regeneratePDF);
    EXPECT_EQ(std::count_if(desk.dialogs.boxes.begin(), desk.dialogs.boxes.end(),
                            [](const RecordingDialogs::Box& box) {
                                return box.kind == RecordingDialogs::Kind::Text;
                            }),
              static_cast<std::ptrdiff_t>(questions))
        << "no question without the setting";
}

TEST_F(WindowChangeRecords, ARecordLeftBegunEndsUnknownWhenTheWindowStarts) {
    // The window is built but not yet started, since the unfinished record has to be in the store
    // before startUp() looks for it.
    WindowOnBench desk(capture.trace, secrets);
    leaveAbandonedRecord(desk.windowTrail.storePath(), desk.windowTrail.audit.keyFolder);

    desk.startUp();

    const StoredRecords trail = stored(desk);
    EXPECT_EQ(endingsOf(trail.records), QStringList({"ended unknown"}));
    // The start must write a closing part to the store, and not merely show the record as unknown.
    // The chain must still verify with that late closing added.
    EXPECT_TRUE(trail.records.front().closing.has_value());
    EXPECT_TRUE(trail.verified.ok());
}

// A station writing many loggers and a window writing one, into one SQLite file at once: every
// change has exactly one record, and the chain holds.
TEST_F(WindowChangeRecords, AStationAndAWindowShareOneStoreAndLoseNothing) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    SimulatorDesk stationBench;
    CliRunner station(stationBench);
    station.auditSources.environment = desk.windowTrail.storePath();
    station.auditSources.keyFolder = desk.windowTrail.audit.keyFolder;
    constexpr int loggers = 32;
    QStringList stationLoggers;
    std::vector<SimulatedLogger*> plugged;
    for (int i = 0; i < loggers; ++i) {
        LoggerState state;
        // The number is padded to four digits, giving QS0000 to QS0031. With equal widths, sorting
        // as text gives the same order as counting, and the sorted comparison near the end relies
        // on that.
        state.deviceId = QStringLiteral("QS%1").arg(i, 4, 10, QChar('0'));
        stationLoggers.append(state.deviceId);
        plugged.push_back(&stationBench.plugHid(kFirstHidPair, state));
    }
    // The station's first logger waits at its high limit for the window's logger to take its
    // own: the window's record is begun while the station's are open.
    std::promise<void> windowWriting;
    // A promise may be fulfilled only once, and a second set_value() would throw. The flag keeps
    // the hook harmless if the window's logger receives the command again.
    std::once_flag windowWrote;
    desk.logger.whenReceived(
        "SETHIGHTEMP:", [&] { std::call_once(windowWrote, [&] { windowWriting.set_value(); }); });
    bool overlapped = false;
    // share() makes the captured future copyable, and the lambda with it. The wait is limited to
    // 30 seconds, so if the window never gets as far as its high limit, the station continues and
    // `overlapped` stays false: the test fails with a message and does not hang.
    plugged.front()->whenReceived(
        "SETHIGHTEMP:", [&overlapped, writing = windowWriting.get_future().share()] {
            overlapped = writing.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        });
    const QString plan = desk.windowTrail.folder.filePath("plan.ftpl");
    ASSERT_TRUE(saveTemplateFile(plan, writableRecord(), station.secrets()).ok());

    CliRunner::Result stationResult;
    // No ASSERT may stand between this line and the join: leaving the test with a running thread
    // would end the whole program. The result and `overlapped` are therefore read only after the
    // join, when the station can no longer be writing to them.
    std::thread stationRun([&] {
        stationResult = station.run({"write", plan, "--all", "--no-verify"});
    });
    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
    clickAndWait(desk.window, &MainDlg::regeneratePDF);
    stationRun.join();

    ASSERT_EQ(stationResult.code, 0) << stationResult.err.toStdString();
    EXPECT_TRUE(overlapped) << "the window's write came after the station's";
    const StoredRecords trail = stored(desk);
    // The 32 station records plus the window's two make 34. A lost record and a doubled one both
    // change this number.
    ASSERT_EQ(trail.records.size(), static_cast<size_t>(loggers + 2));
    QStringList stationWrote;
    QStringList windowActions;
    for (const AuditRecord& record : trail.records) {
        if (record.entry.frontEnd == "window") {
            EXPECT_EQ(record.endingText(), "done");
            windowActions.append(record.entry.action);
        } else {
            EXPECT_EQ(record.endingText(), "done, not read back") << "the station's --no-verify";
            EXPECT_EQ(record.entry.frontEnd, "command line");
            stationWrote.append(record.entry.deviceId);
        }
    }
    // The order in which the station's records come is not part of the promise, so its IDs are
    // sorted before the comparison. The window's two commands ran one after the other, and their
    // order is checked as it stands.
    stationWrote.sort();
    EXPECT_EQ(stationWrote, stationLoggers);
    EXPECT_EQ(windowActions, QStringList({"write", "regenerate-pdf"}));
    EXPECT_TRUE(trail.verified.ok());
}

} // namespace
