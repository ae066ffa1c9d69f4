// Every kelvane-cli command that changes a logger leaves exactly one audit record, whatever its
// ending; when the record cannot be begun, nothing is sent.
#include "settings/time_zone_table.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/writable_record.h"

#include <QFile>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs the command line against simulated loggers and then opens the audit store to check what
// each run left there. A test plugs in a logger, runs a command through a CliRunner, and compares
// the exit code, the commands the logger received and the stored record. The fixture's desk,
// runner and folder are built anew for each test, while tests that loop over cases build a desk
// and runner per case so that each starts with an empty trail. The ending text, the recorded
// commands and the exit code have to agree for one run.
class CliChangeRecords : public ::testing::Test {
  protected:
    LoggerState named(const QString& deviceId) {
        LoggerState state;
        state.deviceId = deviceId;
        return state;
    }

    // Saves a template for the fixture's own runner and gives its path. The password is a fixed
    // text so that tests can search for it afterwards. The save is checked with EXPECT because
    // ASSERT needs a function that returns void.
    QString plan(const std::function<void(SETTINGDATA&)>& change = [](SETTINGDATA&) {}) {
        SETTINGDATA record = writableRecord();
        // The zone is kept as a position in the table of shown values, so it is looked up by its
        // text. indexOf gives -1 if no such entry exists.
        record.timezone = static_cast<int>(tzShowValue().indexOf("+8:00"));
        record.pdfPassword = QStringLiteral("s3cret-pw");
        change(record);
        const QString path = folder.filePath("plan.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // Reads the store of the fixture's runner only. A test that makes its own CliRunner has to
    // call storedRecords with that runner's sources.
    StoredRecords stored() {
        return storedRecords(cli.auditSources.environment, cli.auditSources.keyFolder);
    }

    // Declared before the runner, which is built on a reference to it, so the desk also outlives
    // the runner.
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

TEST_F(CliChangeRecords, AWriteMakesOneRecordWhateverItsEnding) {
    // One way for a write to end: misbehave prepares the logger, change edits the template before
    // it is saved, and sends tells whether a changing command is expected to reach the logger.
    struct Case {
        const char* what;
        std::function<void(SimulatedLogger&)> misbehave;
        std::function<void(SETTINGDATA&)> change;
        int exitCode;
        QString ending;
        bool sends;
    };
    const auto asIs = [](SETTINGDATA&) {};
    // The middle three cases fail at different commands, yet all exit with 3, so only the ending
    // text tells them apart. In the last, an interval of 721 is refused with exit code 2 before
    // anything is sent, and a record is still expected.
    const std::vector<Case> cases = {
        {"done", [](SimulatedLogger&) {}, asIs, 0, "done", true},
        {"refused", [](SimulatedLogger& l) { l.errorReplyTo("SETTEMPPERIOD:"); }, asIs, 3,
         "refused", true},
        {"no reply", [](SimulatedLogger& l) { l.noReplyTo("SETTIME:"); }, asIs, 3, "no-reply",
         true},
        {"link lost", [](SimulatedLogger& l) { l.vanishOn("SETHIGHTEMP:"); }, asIs, 3, "link-lost",
         true},
        {"input refused", [](SimulatedLogger&) {}, [](SETTINGDATA& r) { r.recordInterval = 721; },
         2, "input-refused", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A desk and runner for each case keep the trail at exactly one record; a shared store
        // would grow with each pass.
        SimulatorDesk desk;
        CliRunner runner(desk);
        SimulatedLogger& logger = desk.plugHid(kFirstHidPair, named("QV0001"));
        c.misbehave(logger);
        SETTINGDATA record = writableRecord();
        c.change(record);
        const QString path = folder.filePath("case.ftpl");
        // Saved with the secrets of the runner that will open it, not those of the fixture's
        // runner.
        ASSERT_TRUE(saveTemplateFile(path, record, runner.secrets()).ok());

        const CliRunner::Result result = runner.run({"write", path});

        EXPECT_EQ(result.code, c.exitCode) << result.err.toStdString();
        EXPECT_EQ(sentAnyChange(logger), c.sends);
        const StoredRecords trail =
            storedRecords(runner.auditSources.environment, runner.auditSources.keyFolder);
        // Fatal on a wrong count, because front() on an empty vector is undefined.
        ASSERT_EQ(trail.records.size(), 1u);
        const AuditRecord& written = trail.records.front();
        EXPECT_EQ(written.endingText(), c.ending);
        EXPECT_EQ(written.entry.frontEnd, "command line");
        EXPECT_EQ(written.entry.action, "write");
        EXPECT_EQ(written.entry.deviceId, "QV0001");
        EXPECT_EQ(written.entry.link, "hid");
        EXPECT_EQ(written.entry.settingsBefore["deviceId"].toString(), "QV0001");
        // Checked for the refused input too: the entry holds the planned 721 although no command
        // went out, so settingsSent alone does not prove that anything was sent.
        EXPECT_EQ(written.entry.settingsSent["recordIntervalMinutes"].toInt(),
                  record.recordInterval.toWholeNumber());
        // The closing lists commands exactly when some were sent: with sends false, the list has
        // to be empty.
        EXPECT_EQ(written.closing->end.commands.isEmpty(), !c.sends);
        if (c.sends) {
            EXPECT_EQ(written.closing->end.commands.front(), "AT+GETMODE:");
        }
        // A cause is present for each ending except "done".
        EXPECT_EQ(written.closing->end.cause.isEmpty(), c.ending == "done");
        EXPECT_TRUE(trail.verified.ok());
    }
}

TEST_F(CliChangeRecords, AVerifiedWriteKeepsWhatWasReadBeforeSentAndReadBack) {
    SimulatedLogger& logger = bench.plugSerial("ttyACM0", "USB Serial Device", named("QV0007"));
    // 300 seconds is the 5 minutes expected in settingsBefore; the plan's 10 minutes then appear
    // in both settingsSent and settingsReadBack.
    logger.state().intervalSeconds = 300;

    ASSERT_EQ(cli.run({"write", plan()}).code, 0);

    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 1u);
    const AuditRecord& written = trail.records.front();
    EXPECT_EQ(written.entry.link, "serial");
    EXPECT_EQ(written.entry.settingsBefore["recordIntervalMinutes"].toInt(), 5);
    EXPECT_EQ(written.entry.settingsSent["recordIntervalMinutes"].toInt(), 10);
    EXPECT_EQ(written.closing->end.settingsReadBack["recordIntervalMinutes"].toInt(), 10);
    // The write's commands in order, the reads before and after it left out, the password
    // masked.
    const QStringList recorded = written.closing->end.commands;
    const QStringList received = logger.receivedCommands();
    // The logger also received the reads made before the write, so the write's start is found by
    // its first command and recorded[i] is compared with received[first + i].
    const qsizetype first = received.indexOf("AT+GETMODE:");
    ASSERT_GE(first, 0);
    // Checks that the recorded list ends at the password command. With first at 3 and 12 recorded
    // commands, that is index 14. value() gives an empty string past the end, so a list that is
    // too long fails here and does not index out of range in the loop.
    ASSERT_EQ(received.value(first + recorded.size() - 1), "AT+SETPDFPWD:s3cret-pw");
    for (qsizetype i = 0; i < recorded.size(); ++i) {
        if (received[first + i].startsWith("AT+SETPDFPWD:")) {
            EXPECT_TRUE(recorded[i].startsWith("AT+SETPDFPWD:"));
            EXPECT_FALSE(recorded[i].contains("s3cret-pw"));
        } else {
            EXPECT_EQ(recorded[i], received[first + i]);
        }
    }
}

TEST_F(CliChangeRecords, ThePasswordNeverReachesTheStore) {
    SimulatedLogger& logger = bench.plugHid(kFirstHidPair, named("QV0001"));
    // Gives the logger a password of its own, so the test covers the one being replaced as well as
    // the new one.
    logger.state().pdfPassword = QStringLiteral("old-pw-77");

    ASSERT_EQ(cli.run({"write", plan()}).code, 0);

    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 1u);
    const AuditRecord& written = trail.records.front();
    EXPECT_EQ(written.entry.settingsSent["pdfPassword"].toString(), "changed");
    // The password command has to be recorded, in masked form; otherwise the search below could
    // pass simply because the command was left out.
    EXPECT_FALSE(written.closing->end.commands.filter("SETPDFPWD").isEmpty());
    for (const QByteArray& secret : {QByteArray("s3cret-pw"), QByteArray("old-pw-77")}) {
        EXPECT_FALSE(storeHolds(cli.auditSources.environment, secret)) << secret.toStdString();
    }
}

TEST_F(CliChangeRecords, EveryMaintenanceCommandMakesOneRecord) {
    struct Case {
        QStringList arguments;
        QString action;
        QString command;
    };
    const std::vector<Case> cases = {
        {{"regenerate-pdf"}, "regenerate-pdf", "AT+REGENPDF:"},
        {{"restore", "--yes"}, "restore", "AT+DEVRESTORE:"},
        {{"mode2", "--yes"}, "mode2", "AT+SETMODE:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        // Each command runs once accepted and once refused, on a new desk, and has to leave one
        // record either way.
        for (const bool refused : {false, true}) {
            SimulatorDesk desk;
            CliRunner runner(desk);
            SimulatedLogger& logger = desk.plugHid();
            if (refused) {
                // Turns the full command into the prefix the simulator matches: "AT+SETMODE:2"
                // loses its first three characters, is cut at the colon to "SETMODE", and becomes
                // "SETMODE:".
                logger.errorReplyTo(c.command.mid(3).section(':', 0, 0) + ':');
            }

            const CliRunner::Result result = runner.run(c.arguments);

            EXPECT_EQ(result.code, refused ? 3 : 0) << result.err.toStdString();
            const StoredRecords trail =
                storedRecords(runner.auditSources.environment, runner.auditSources.keyFolder);
            ASSERT_EQ(trail.records.size(), 1u);
            const AuditRecord& written = trail.records.front();
            EXPECT_EQ(written.entry.action, c.action);
            // The device ID read alone before the command, the node beside it.
            EXPECT_EQ(written.entry.deviceId, logger.state().deviceId);
            EXPECT_FALSE(written.entry.deviceId.isEmpty());
            EXPECT_EQ(written.entry.node, "sim-hid-0");
            EXPECT_EQ(written.endingText(), refused ? "refused" : "done");
            // A refused command is recorded as well, since it was sent. value(0) gives an empty
            // string for an empty list, so a missing command fails the comparison.
            EXPECT_EQ(written.closing->end.commands.value(0), c.command);
        }
    }
}

TEST_F(CliChangeRecords, ADeclinedQuestionIsRecordedAndSendsNothing) {
    SimulatedLogger& logger = bench.plugHid();
    // Answers the question that "restore" asks when --yes is absent. It has to be set before the
    // run.
    cli.ask = [](const QString&) { return std::optional<QString>(QStringLiteral("n")); };

    EXPECT_EQ(cli.run({"restore"}).code, 1);

    EXPECT_FALSE(sentAnyChange(logger));
    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 1u);
    EXPECT_EQ(trail.records.front().endingText(), "declined");
    EXPECT_EQ(trail.records.front().entry.action, "restore");
}

TEST_F(CliChangeRecords, AStoreThatCannotBeWrittenStopsEveryChangeBeforeItsFirstCommand) {
    // An ordinary file stands where the store's folder would be, so no database can be created
    // below it. This holds whatever rights the user running the tests has, unlike a
    // write-protected folder.
    QFile notAFolder(folder.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString unwritable = folder.filePath("file/audit.sqlite");
    const QString planPath = folder.filePath("plan.ftpl");
    const std::vector<QStringList> commands = {
        {"write", planPath},
        {"write", planPath, "--all"},
        {"provision", planPath, "--log", folder.filePath("runs.csv"), "--count", "1"},
        {"restore", "--yes"},
        {"mode2", "--yes"},
        {"regenerate-pdf"},
    };
    for (const QStringList& arguments : commands) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        SimulatorDesk desk;
        CliRunner runner(desk);
        runner.auditSources.environment = unwritable;
        SimulatedLogger& logger = desk.plugHid();
        // The same path is saved again on each pass, because each runner brings its own secrets.
        ASSERT_TRUE(saveTemplateFile(planPath, writableRecord(), runner.secrets()).ok());

        const CliRunner::Result result = runner.run(arguments);

        EXPECT_EQ(result.code, 8) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(unwritable)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("nothing was sent")) << result.err.toStdString();
        EXPECT_FALSE(sentAnyChange(logger));
    }
}

// Many loggers written at once, each on a thread of its own, into one store. The read-back is
// left out: many threads moving one virtual clock on at once make its clock comparison a race
// of the bench, not of the tool.
// Another process holds the store's write lock past the wait (SQLite's own, in real time).
TEST_F(CliChangeRecords, AStoreLockedPastItsWaitSendsNothing) {
    SimulatedLogger& logger = bench.plugHid();
    ASSERT_EQ(cli.run({"regenerate-pdf"}).code, 0); // the store is there
    // Drops the commands of the first run, so that the exact comparison below sees those of
    // "mode2" alone.
    logger.clearReceivedCommands();
    {
        // A named connection leaves the default one alone. The enclosing block destroys the
        // database and query objects before removeDatabase, which Qt requires.
        QSqlDatabase locker =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(cli.auditSources.environment);
        ASSERT_TRUE(locker.open());
        QSqlQuery lock(locker);
        // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
        // needs it.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        const CliRunner::Result result = cli.run({"mode2", "--yes"});

        EXPECT_EQ(result.code, 8) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("nothing was sent")) << result.err.toStdString();
        // Only the device ID was read, for the record to name the logger.
        EXPECT_EQ(logger.receivedCommands(), QStringList{"AT+GETSN:"});
        EXPECT_FALSE(sentAnyChange(logger));
        lock.exec(QStringLiteral("ROLLBACK"));
        locker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    // Only the first command's record is there: a change that could not begin its record leaves
    // none.
    EXPECT_EQ(stored().records.size(), 1u);
}

TEST_F(CliChangeRecords, WriteAllRecordsEachLoggerOnceAndTheChainHolds) {
    constexpr int loggers = 24;
    for (int i = 0; i < loggers; ++i) {
        // The number is padded to four digits, so the IDs run from QV0000 to QV0023 and are all
        // different.
        bench.plugHid(kFirstHidPair, named(QStringLiteral("QV%1").arg(i, 4, 10, QChar('0'))));
    }

    const CliRunner::Result written = cli.run({"write", plan(), "--all", "--no-verify"});
    ASSERT_EQ(written.code, 0) << written.err.toStdString() << written.out.toStdString();

    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), static_cast<size_t>(loggers));
    QSet<QString> devices;
    for (const AuditRecord& record : trail.records) {
        EXPECT_EQ(record.endingText(), "done, not read back");
        EXPECT_EQ(record.entry.action, "write");
        devices.insert(record.entry.deviceId);
    }
    // With 24 records in total, 24 different IDs mean that no logger was recorded twice and none
    // was missed.
    EXPECT_EQ(devices.size(), loggers);
    EXPECT_TRUE(trail.verified.ok());
    EXPECT_EQ(trail.verified.records, loggers);
}

TEST_F(CliChangeRecords, AProvisioningStationRecordsEachLoggerWithItsRunLog) {
    for (const QString& deviceId : {QStringLiteral("QV0001"), QStringLiteral("QV0002")}) {
        bench.plugHid(kFirstHidPair, named(deviceId));
    }
    const QString runLog = folder.filePath("runs.csv");

    const CliRunner::Result provisioned =
        cli.run({"provision", plan(), "--log", runLog, "--count", "2"});
    ASSERT_EQ(provisioned.code, 0)
        << provisioned.err.toStdString() << provisioned.out.toStdString();

    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 2u);
    QSet<QString> devices;
    for (const AuditRecord& record : trail.records) {
        EXPECT_EQ(record.endingText(), "done");
        EXPECT_EQ(record.entry.action, "provision");
        EXPECT_EQ(record.entry.runLog, QFileInfo(runLog).absoluteFilePath());
        // Provisioning ran without --no-verify, so each record has to hold the settings read back.
        EXPECT_FALSE(record.closing->end.settingsReadBack.isEmpty());
        devices.insert(record.entry.deviceId);
    }
    EXPECT_EQ(devices, QSet<QString>({"QV0001", "QV0002"}));
}

TEST_F(CliChangeRecords, AReasonIsKeptAndRequiredWhereTheSettingsAskForOne) {
    SimulatedLogger& logger = bench.plugHid();
    const QString planPath = plan();

    // Run before the setting is switched on, to show that a reason is kept even where none is
    // required.
    ASSERT_EQ(cli.run({"mode2", "--yes", "--reason", "probe swap"}).code, 0);
    writeAuditSettings(cli.auditSources.settingsFile, "requireReason=true");
    logger.clearReceivedCommands();
    // The last case gives a reason of one space, which counts as no reason.
    for (const QStringList& arguments :
         {QStringList{"write", planPath}, QStringList{"restore", "--yes"},
          QStringList{"regenerate-pdf", "--reason", " "}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRunner::Result refused = cli.run(arguments);
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.err.contains("--reason TEXT")) << refused.err.toStdString();
    }
    // Stricter than sentAnyChange: without a reason, not even a read reaches the logger.
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
    ASSERT_EQ(cli.run({"write", planPath, "--reason", "calibration due"}).code, 0);

    const StoredRecords trail = stored();
    // The three refused runs leave no record, unlike a declined question or a refused input.
    ASSERT_EQ(trail.records.size(), 2u);
    EXPECT_EQ(trail.records[0].entry.reason, "probe swap");
    EXPECT_EQ(trail.records[1].entry.reason, "calibration due");
}

TEST_F(CliChangeRecords, ARecordLeftBegunEndsUnknownAtTheNextStart) {
    bench.plugHid();
    leaveAbandonedRecord(cli.auditSources.environment, cli.auditSources.keyFolder);

    ASSERT_EQ(cli.run({"regenerate-pdf"}).code, 0);

    const StoredRecords trail = stored();
    // The abandoned record keeps its place at the front; the next changing command closes it and
    // then adds its own.
    EXPECT_EQ(endingsOf(trail.records), QStringList({"ended unknown", "done"}));
    EXPECT_TRUE(trail.records.front().closing.has_value()) << "ended by the later start";
    EXPECT_TRUE(trail.verified.ok());
}

TEST_F(CliChangeRecords, ReadingALoggerMakesNoRecord) {
    bench.plugHid();

    ASSERT_EQ(cli.run({"read"}).code, 0);
    ASSERT_EQ(cli.run({"read", "--output", folder.filePath("saved.ftpl")}).code, 0);

    // Reading does not even create the store file.
    EXPECT_FALSE(QFile::exists(cli.auditSources.environment));
}

} // namespace
