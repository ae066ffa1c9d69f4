// The window's "Audit trail…" dialog, over a real SQLite store that the command line and the
// window filled by changing simulated loggers: it lists the records, narrows them by device and
// date as `audit list` does, shows the selected record's changes, verifies the chains, exports
// the records shown, and says so when the store cannot be read.
#include "app/audit/audit_trail_dialog.h"
#include "app/audit/record_words.h"
#include "audit_view/audit_csv.h"
#include "audit_view/record_fields.h"
#include "files/file_platform.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/writable_record.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTextBrowser>

namespace {

// Three days lie between the two dates, so a filter bound can fall between them without touching a
// record.
const QDate firstDay(2024, 3, 5);
const QDate laterDay(2024, 3, 8);

// Waits, handling the window's events, until the dialog's work has ended.
void waitForWork(AuditTrailDialog& dialog) {
    // Without this return, a dialog already idle would be waited on for a signal that does not
    // come, until the time limit.
    if (!dialog.busy()) {
        return;
    }
    QSignalSpy ended(&dialog, &AuditTrailDialog::workEnded);
    // wait() runs the event loop, so work done on another thread can report back; 60000 ms is the
    // longest it waits. A failed ASSERT leaves only this function, and the caller goes on.
    ASSERT_TRUE(ended.wait(60000)) << "the dialog's work did not end";
}

// Three records in one store: a write by the command line to QV0007 on the first day, whose
// recording interval read back other than it was sent; then, three days later, the window's
// write to QV0031 after a read and its Generate PDF.
class AuditTrailWindow : public DeskTest {
  protected:
    // The window is pointed at the command line's store before anything is written, so both front
    // ends fill one database. The order of the calls fixes the numbers the tests use: 1 is the
    // command line's write, 2 the window's write, 3 its Generate PDF.
    AuditTrailWindow() {
        desk.windowTrail.audit.store = cli.auditSources.environment;
        // Noon UTC keeps the record on the same local date for offsets below twelve hours either
        // way: at +11:00 it is 23:00, at -11:00 it is 01:00. The tests compare local dates.
        desk.clock.setNowUtc(QDateTime(firstDay, QTime(12, 0), Qt::UTC));
        writeByCommandLine();
        desk.clock.setNowUtc(QDateTime(laterDay, QTime(12, 0), Qt::UTC));
        writeByWindow();
    }

    void writeByCommandLine() {
        LoggerState state;
        state.deviceId = QStringLiteral("QV0007");
        // 300 seconds are the 5 minutes shown as the old value; the plan sends 600, that is 10
        // minutes.
        state.intervalSeconds = 300;
        SimulatedLogger& logger = desk.bench.plugSerial("ttyACM0", "USB Serial Device", state);
        // The logger takes the interval sent, and reads back 20 minutes.
        logger.whenReceived("SETTEMPPERIOD:",
                            [&logger] { logger.replyWithValue("GETTEMPPERIOD:", "1200"); });
        SETTINGDATA record = writableRecord();
        // A text that occurs nowhere else, so the details can be searched for it.
        record.pdfPassword = QStringLiteral("s3cret-pw");
        const QString plan = folder.filePath("plan.ftpl");
        ASSERT_TRUE(saveTemplateFile(plan, record, cli.secrets()).ok());
        cli.run({"write", plan});
        // Leaves QV0031, plugged in next, as the one logger the window can find.
        logger.unplug();
    }

    void writeByWindow() {
        LoggerState held;
        held.deviceId = QStringLiteral("QV0031");
        held.intervalSeconds = 300;
        desk.bench.plugHid(kFirstHidPair, held);
        // The read comes first: the window then knows the old interval, which the record shows as
        // 5 → 15, and its fields hold the logger's own values, so only the interval typed next is
        // changed.
        clickAndWait(desk.window, &MainDlg::readDeviceSetting);
        desk.window.control<QLineEdit>(u"recIntervalEntry").setText("15");
        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
        // Runs through clickAndWait like the buttons, so the third record is in the store before a
        // test begins.
        clickAndWait(desk.window, [this] { action("actionRegeneratePDF")->trigger(); });
    }

    // Takes the object name of a menu entry. It must be one the window has, since callers use the
    // result at once; EXPECT reports a wrong name because ASSERT cannot be used in a function that
    // returns a value.
    QAction* action(const char* name) {
        QAction* found = desk.window.rootDlg->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The dialog as the menu entry opens it, its first read done.
    AuditTrailDialog& openDialog() {
        // Triggering again while the dialog exists brings up the same one, so a second call of
        // this function returns the same object.
        action("actionAuditTrail")->trigger();
        auto* dialog = desk.window.rootDlg->findChild<AuditTrailDialog*>();
        EXPECT_NE(dialog, nullptr);
        waitForWork(*dialog);
        return *dialog;
    }

    // Finds a control by type and object name together: a right name with the wrong class counts
    // as not found.
    template <class Control> static Control& part(AuditTrailDialog& dialog, const char* name) {
        auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Copied into a QList so that it can be compared with the lists in the tests and searched with
    // indexOf().
    static QList<qint64> shownSequences(const AuditTrailDialog& dialog) {
        QList<qint64> sequences;
        for (const qint64 sequence : dialog.shownSequences()) {
            sequences.append(sequence);
        }
        return sequences;
    }

    static QString statusOf(AuditTrailDialog& dialog) {
        return part<QLabel>(dialog, "auditStatus").text();
    }

    // Returns only when the work the button started has ended. A test that looks at the dialog
    // while it is busy has to click the button itself.
    static void click(AuditTrailDialog& dialog, const char* button) {
        part<QPushButton>(dialog, button).click();
        waitForWork(dialog);
    }

    // The details shown once the record `sequence` is selected in the table.
    static QString detailsOf(AuditTrailDialog& dialog, qint64 sequence) {
        // The position in the list shown is taken as the table's row, so this holds for the filter
        // set at the moment. A record filtered out gives -1 and fails the check below.
        const qsizetype row = shownSequences(dialog).indexOf(sequence);
        EXPECT_GE(row, 0) << sequence;
        part<QTableView>(dialog, "auditRecords").selectRow(static_cast<int>(row));
        return part<QTextBrowser>(dialog, "auditRecordDetails").toPlainText();
    }

    StoredRecords stored() {
        return storedRecords(cli.auditSources.environment, cli.auditSources.keyFolder);
    }

    QTemporaryDir folder;
    // Made before `cli`, which uses its bench. Both exist before the constructor's body runs, so
    // that body can join their stores.
    StartedWindow desk{capture.trace, secrets};
    CliRunner cli{desk.bench};
};

TEST_F(AuditTrailWindow, TheMenuEntryOpensOneDialogOverTheWindowAndRaisesItAgain) {
    AuditTrailDialog& dialog = openDialog();
    EXPECT_TRUE(dialog.isVisible());
    // Not modal, so the window can still be worked with while the trail is open, as this test does
    // further down.
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.parentWidget(), desk.window.rootDlg.get());

    action("actionAuditTrail")->trigger();
    // Counted among the window's children: a second dialog made by the second trigger would show
    // up here.
    EXPECT_EQ(desk.window.rootDlg->findChildren<AuditTrailDialog*>().size(), 1);

    // Closed and opened again, it reads the store afresh.
    dialog.close();
    // Adds a fourth record while the dialog is closed, so a list kept from the first opening would
    // show only three.
    clickAndWait(desk.window, [this] { action("actionRegeneratePDF")->trigger(); });
    // The same object as before: closing hides the dialog and does not delete it, so the reference
    // stays good.
    EXPECT_EQ(&openDialog(), &dialog);
    EXPECT_EQ(shownSequences(dialog), QList<qint64>({1, 2, 3, 4}));
}

TEST_F(AuditTrailWindow, TheTableListsEveryRecordOldestFirstWithItsColumns) {
    AuditTrailDialog& dialog = openDialog();
    // Read through the model, so the check does not depend on column widths or on scrolling.
    const QAbstractItemModel& model = *part<QTableView>(dialog, "auditRecords").model();
    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 3u);
    // Asserted before the loops, which take the model's rows and the store's records by the same
    // index.
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5);

    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column) {
        headers.append(model.headerData(column, Qt::Horizontal).toString());
    }
    EXPECT_EQ(headers, QStringList({"Time", "Operator", "Device ID", "Action", "Ending"}));
    for (int row = 0; row < 3; ++row) {
        const AuditRecord& record = trail.records[static_cast<std::size_t>(row)];
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.append(model.data(model.index(row, column)).toString());
        }
        // The expected cells come from the stored record through the same helper functions for
        // time and action, so the local time zone does not matter. The literal checks after the
        // loop guard against both sides being wrong alike.
        EXPECT_EQ(cells, QStringList({localTimeText(record.utcTime, record.utcOffset),
                                      record.by.account, record.entry.deviceId,
                                      AuditRecordWords::action(record.entry.action), "done"}))
            << row;
        // The record's number has no column of its own; it stands in the row header.
        EXPECT_EQ(model.headerData(row, Qt::Vertical).toLongLong(), record.sequence);
    }
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "QV0007");
    EXPECT_EQ(model.data(model.index(2, 3)).toString(), "generate PDF");
    // Needs the local date, which the noon clock of the fixture keeps on the first day.
    EXPECT_TRUE(model.data(model.index(0, 0)).toString().startsWith("2024-03-05T"));
    EXPECT_EQ(statusOf(dialog), "Records shown: 3.");
}

TEST_F(AuditTrailWindow, TheDeviceAndDateFiltersNarrowTheListAsTheUserChangesThem) {
    // An empty `device` or a missing date means that this filter is off.
    struct Case {
        const char* what;
        QString device;
        std::optional<QDate> since;
        std::optional<QDate> until;
        QList<qint64> shown;
    };
    // Both bounds include their whole day. The first record was made at noon on the 5th and is
    // still found with "until" set to the 5th, while "until" the 4th finds nothing.
    const Case cases[] = {
        {"no filter", "", {}, {}, {1, 2, 3}},
        {"one logger", "QV0031", {}, {}, {2, 3}},
        {"a logger with no records", "QV9999", {}, {}, {}},
        {"from the day after the first", "", firstDay.addDays(1), {}, {2, 3}},
        {"until the first day, the whole day", "", {}, firstDay, {1}},
        {"one day, from and until", "", laterDay, laterDay, {2, 3}},
        {"a logger outside the dates", "QV0007", laterDay, {}, {}},
        {"until the day before the first", "", {}, firstDay.addDays(-1), {}},
    };
    // One dialog serves all the cases, so each case has to set all three filters, also those it
    // leaves off; otherwise the previous case's filter would stay on.
    AuditTrailDialog& dialog = openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        part<QLineEdit>(dialog, "auditDeviceFilter").setText(c.device);
        for (const auto& [name, bound] :
             {std::pair{"auditSince", c.since}, {"auditUntil", c.until}}) {
            // Each date field has a check box named after it: "auditSince" goes with
            // "auditSinceEnabled". Unchecking is enough to drop a bound, so the date left in the
            // field does no harm.
            part<QCheckBox>(dialog, (std::string(name) + "Enabled").c_str())
                .setChecked(bool(bound));
            if (bound) {
                part<QDateEdit>(dialog, name).setDate(*bound);
            }
        }
        // Waits once, after the last of the changes, so that the list belongs to the full set of
        // filters and not to a state halfway.
        waitForWork(dialog);
        EXPECT_EQ(shownSequences(dialog), c.shown);
    }
}

TEST_F(AuditTrailWindow, TheSelectedRecordShowsEachChangeAsOldToNewAndMarksADifferentReadBack) {
    AuditTrailDialog& dialog = openDialog();

    const QString byCommandLine = detailsOf(dialog, 1);
    // The logger counts in seconds and the record shows minutes: 300, 600 and 1200 become 5, 10
    // and 20, while the command line further on still says 600. Inside this loop `part` is the
    // text looked for and hides the fixture's function of that name.
    for (const QString& part :
         {QStringLiteral("QV0007 over serial"), QStringLiteral("command line, version"),
          QStringLiteral("recordIntervalMinutes: 5 → 10 ⚠ read back as 20"),
          QStringLiteral("pdfPassword: changed"), QStringLiteral("AT+SETTEMPPERIOD:600"),
          QStringLiteral("(none given)")}) {
        EXPECT_TRUE(byCommandLine.contains(part)) << part.toStdString() << "\n"
                                                  << byCommandLine.toStdString();
    }
    // "pdfPassword: changed" is all that may be told; the password itself must not appear, not
    // even within the commands sent.
    EXPECT_FALSE(byCommandLine.contains("s3cret-pw"));

    const QString byWindow = detailsOf(dialog, 2);
    for (const QString& part :
         {QStringLiteral("QV0031 over hid"), QStringLiteral("window, version"),
          QStringLiteral("recordIntervalMinutes: 5 → 15")}) {
        EXPECT_TRUE(byWindow.contains(part)) << part.toStdString() << "\n"
                                             << byWindow.toStdString();
    }
    EXPECT_FALSE(byWindow.contains("read back as")) << "the window reads nothing back";
    // Only settings whose value differs are listed as changes, and the window sent back the
    // password it had read.
    EXPECT_FALSE(byWindow.contains("pdfPassword")) << "the password was sent as it was";

    // Generate PDF sends a command but no setting, so it has a record with nothing changed.
    const QString regenerated = detailsOf(dialog, 3);
    EXPECT_TRUE(regenerated.contains("No setting was changed.")) << regenerated.toStdString();
    EXPECT_TRUE(regenerated.contains("AT+REGENPDF")) << regenerated.toStdString();

    // A new read keeps the selection where the record is still shown.
    part<QLineEdit>(dialog, "auditDeviceFilter").setText("QV0031");
    waitForWork(dialog);
    EXPECT_TRUE(part<QTextBrowser>(dialog, "auditRecordDetails").toPlainText().contains("QV0031"));
    part<QLineEdit>(dialog, "auditDeviceFilter").setText("QV0007");
    waitForWork(dialog);
    EXPECT_TRUE(part<QTextBrowser>(dialog, "auditRecordDetails").toPlainText().isEmpty());
}

TEST_F(AuditTrailWindow, VerifyRunsOffTheWindowsThreadAndNamesTheFirstTamperedRecord) {
    AuditTrailDialog& dialog = openDialog();

    // Clicked directly and not through click(), which would wait until the work is over. Up to
    // waitForWork() no events are handled here, so the busy state can be looked at.
    part<QPushButton>(dialog, "auditVerify").click();
    EXPECT_TRUE(dialog.busy());
    EXPECT_FALSE(part<QPushButton>(dialog, "auditVerify").isEnabled());
    EXPECT_FALSE(part<QPushButton>(dialog, "auditExport").isEnabled());
    EXPECT_EQ(statusOf(dialog), "Verifying every chain of the audit trail…");
    waitForWork(dialog);
    // The buttons must come back once the work has ended, or the second verification below could
    // not be started.
    EXPECT_TRUE(part<QPushButton>(dialog, "auditVerify").isEnabled());
    EXPECT_TRUE(statusOf(dialog).startsWith("Every record holds"))
        << statusOf(dialog).toStdString();
    EXPECT_TRUE(statusOf(dialog).endsWith("Records checked: 3, in chains: 2."))
        << statusOf(dialog).toStdString();

    // Someone with write access to the database changes the logger a record names.
    {
        // A connection with a name of its own leaves the program's connections alone. The block
        // ends before removeDatabase(), because Qt wants the database and query objects gone
        // before their connection is removed.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        database.setDatabaseName(cli.auditSources.environment);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // Changes a signed field behind the program's back and leaves the signature as it was, so
        // the record no longer matches it.
        ASSERT_TRUE(query.exec("UPDATE audit_record SET device_id = 'QV0099' WHERE sequence = 2"));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
    // Read after the change, by a verification apart from the dialog's: it supplies the chain and
    // station for the expected message, which differ from run to run.
    const VerifyProblem problem = stored().verified.problems.at(0);

    click(dialog, "auditVerify");
    const QString outcome = statusOf(dialog);
    EXPECT_TRUE(outcome.startsWith("The audit trail does not hold.")) << outcome.toStdString();
    EXPECT_TRUE(outcome.contains(QStringLiteral("Record 2 of chain %1 (%2): it was changed after "
                                                "it was signed.")
                                     .arg(problem.chainId)
                                     .arg(problem.station)))
        << outcome.toStdString();
}

TEST_F(AuditTrailWindow, ExportWritesTheRecordsShownAsTheCommandLinesCsv) {
    AuditTrailDialog& dialog = openDialog();
    part<QLineEdit>(dialog, "auditDeviceFilter").setText("QV0031");
    waitForWork(dialog);
    // Filtered here by hand from the whole store, in store order, so the export is checked against
    // something other than the dialog's own list.
    std::vector<AuditRecord> expected;
    for (const AuditRecord& record : stored().records) {
        if (record.entry.deviceId == "QV0031") {
            expected.push_back(record);
        }
    }
    ASSERT_EQ(expected.size(), 2u);
    const QString path = folder.filePath("trail.csv");
    // The fixture's writes have shown boxes already; cleared, the count below covers the export
    // alone.
    desk.dialogs.boxes.clear();
    // Set before the click, because the file dialog is answered while the click is being handled.
    desk.dialogs.fileAnswers = {path};

    click(dialog, "auditExport");

    // The file dialog is itself noted as a box, so one box means that the export succeeded without
    // a message.
    ASSERT_EQ(desk.dialogs.boxes.size(), 1u);
    EXPECT_EQ(desk.dialogs.boxes[0].kind, RecordingDialogs::Kind::SaveFile);
    // Owned by the audit dialog and not by the main window, so it opens over the one the user is
    // working in.
    EXPECT_EQ(desk.dialogs.lastFileDialogOwner, &dialog);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Compared byte by byte with the CSV built from the expected records, including whether a byte
    // order mark comes first on this platform.
    EXPECT_EQ(written.readAll(),
              auditCsv(expected, newRunLogHasByteOrderMark(kThisPlatform, false)));
    EXPECT_EQ(statusOf(dialog),
              QStringLiteral("Records exported: 2, to %1.").arg(QDir::toNativeSeparators(path)));
}

TEST_F(AuditTrailWindow, ExportLeavesAReadOnlyFileAsItWasAndSaysWhyInABox) {
    AuditTrailDialog& dialog = openDialog();
    const QString path = folder.filePath("kept.csv");
    {
        // The inner block closes the file, and so writes it out, before its permissions are
        // changed.
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept\r\n");
    }
    // Only reading is left, so opening the file for writing has to fail.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    desk.dialogs.boxes.clear();
    desk.dialogs.fileAnswers = {path};

    click(dialog, "auditExport");

    // The file dialog is the first box and the error the second.
    ASSERT_EQ(desk.dialogs.boxes.size(), 2u);
    const RecordingDialogs::Box& box = desk.dialogs.boxes[1];
    EXPECT_EQ(box.kind, RecordingDialogs::Kind::Error);
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("read-only")) << box.text.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // An export that emptied the file before noticing it could not write would be caught here.
    EXPECT_EQ(kept.readAll(), "kept\r\n");
    EXPECT_EQ(statusOf(dialog), "The records were not exported.");

    // Cancelled, nothing is written and nothing is said.
    desk.dialogs.boxes.clear();
    click(dialog, "auditExport");
    // The one box is the file dialog; an error or a notice would be a second.
    EXPECT_EQ(desk.dialogs.boxes.size(), 1u);
}

// A window whose store is named by `store`, with no records made.
class UnreadableAuditTrail : public DeskTest {};

TEST_F(UnreadableAuditTrail, TheDialogSaysWhichStoreCannotBeReadAndWhy) {
    QTemporaryDir folder;
    // An ordinary file standing where a folder is needed, so the path below it cannot exist.
    const QString blocker = folder.filePath("file");
    {
        QFile notAFolder(blocker);
        ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    }
    const QString missing = folder.filePath("none-yet.sqlite");
    // `said` lists texts that must all be in the status. `neverSaid` is the one that must not: the
    // wording of the other kind of outcome, or the password in the URL.
    struct Case {
        const char* what;
        QString store;
        QStringList said;
        QString neverSaid;
    };
    // Paths as the system writes them: with backslashes on Windows.
    const auto shown = [](const QString& path) { return QDir::toNativeSeparators(path); };
    // A store that is not there yet is no error, so the first two cases must not say "cannot". A
    // folder in the file's place or a broken URL is one, and must not pass for an empty trail.
    const Case cases[] = {
        {"a store that is not there yet",
         missing,
         {"There are no records yet", shown(missing)},
         "cannot"},
        {"a file where its folder should be",
         blocker + "/audit.sqlite",
         {"There are no records yet", shown(blocker)},
         "cannot"},
        {"a folder where the file should be",
         folder.path(),
         {"The audit trail cannot be read", shown(folder.path())},
         "no records"},
        {"a URL that cannot be read",
         "postgresql://ann:s3cret@",
         {"The audit trail cannot be read", "KELVANE_AUDIT_DB"},
         "s3cret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartedWindow desk(capture.trace, secrets);
        // Set before the menu entry is triggered, since the dialog reads its store on opening.
        // Each case has a window of its own.
        desk.windowTrail.audit.store = c.store;
        desk.window.rootDlg->findChild<QAction*>("actionAuditTrail")->trigger();
        auto* dialog = desk.window.rootDlg->findChild<AuditTrailDialog*>();
        ASSERT_NE(dialog, nullptr);
        waitForWork(*dialog);

        const QString status = dialog->findChild<QLabel*>("auditStatus")->text();
        for (const QString& part : c.said) {
            EXPECT_TRUE(status.contains(part)) << part.toStdString() << "\n"
                                               << status.toStdString();
        }
        EXPECT_FALSE(status.contains(c.neverSaid)) << status.toStdString();
        const QString named = dialog->findChild<QLabel*>("auditStore")->text();
        // The line naming the store is checked in each case, as it could give away the password
        // even when the status does not.
        EXPECT_FALSE(named.contains("s3cret")) << named.toStdString();
        // Only a file's path is shown as it was given; for a URL the exact text is not checked.
        if (!c.store.startsWith("postgresql:")) {
            EXPECT_EQ(named, "Audit trail: " + shown(c.store));
        }
        EXPECT_TRUE(dialog->shownSequences().empty());
        // Checked after each case: opening an SQLite database for writing creates the file, and a
        // mere look at the trail must not.
        EXPECT_FALSE(QFile::exists(missing)) << "looking made the store";
        // The dialog says it all in its status line and opens no message box.
        EXPECT_TRUE(desk.dialogs.boxes.empty());
    }
}

} // namespace
