// A store that another program locks from a change's first changing command on (past the wait,
// SQLite's own, in real time): the change goes out, its record cannot be ended, and no front
// end calls that a success. kelvane-cli exits 10 with what the logger has taken and, with
// --json, "ok": false and the audit failure's kind; the window shows its box after its own.
#include "cli/exit_codes.h"
#include "templates/template_file.h"
#include "tests/audit_records/rendezvous.h"
#include "tests/audit_records/store_lock.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/provision/csv_records.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/writable_record.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first command of a write after its record is begun, and of no read.
const QString kWritesFirst = QStringLiteral("GETMODE:");

// Each test plugs its loggers through lockedAt(), runs the tool once and checks that exit code,
// text or JSON report the change as failed although the logger took it. The lock is taken from
// inside a logger's callback, so the record's begin is already stored and its end meets the locked
// store. Members are initialised in the order they are declared: cli needs bench, plan needs
// folder, and lock needs the store path that cli holds.
class LockedEnding : public ::testing::Test {
  protected:
    LockedEnding() {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(saveTemplateFile(plan, writableRecord(), cli.secrets()).ok());
        // The store is there, to be locked.
        SimulatedLogger& first = bench.plugHid(kFirstHidPair, named("QV0000"));
        // This run also leaves a record of its own, which is the leading "done" in the endings the
        // tests compare.
        EXPECT_EQ(cli.run({"regenerate-pdf"}).code, ExitDone);
        // Were it left plugged in, a later run would find QV0000 beside its own loggers, and
        // counts such as "0 of 2 loggers" would not hold.
        first.unplug();
    }

    static LoggerState named(const QString& deviceId) {
        LoggerState state;
        state.deviceId = deviceId;
        return state;
    }

    // Loggers whose store is locked once each of them has received `command`.
    std::vector<SimulatedLogger*> lockedAt(const QString& command, const QStringList& ids) {
        std::vector<SimulatedLogger*> loggers;
        // With two loggers the lock must wait for both: taken at the first one's command, it could
        // stop the second from beginning its record, and that logger would be refused instead of
        // written. The rendezvous is made before any logger is given a callback that uses it.
        everyoneThere =
            std::make_unique<Rendezvous>(static_cast<int>(ids.size()), [this] { lock.take(); });
        for (const QString& id : ids) {
            SimulatedLogger& logger = bench.plugHid(kFirstHidPair, named(id));
            // The callback reaches everyoneThere through the fixture when the command arrives, so
            // the rendezvous has to stay in place until the run is over.
            logger.whenReceived(command, [this] { everyoneThere->arrive(); });
            loggers.push_back(&logger);
        }
        return loggers;
    }

    // The records after the lock is gone, the records not ended read as "ended unknown".
    StoredRecords stored() {
        // Released first, since the read below needs the store that the lock still holds. A test
        // therefore calls this after its run, when the ending has already failed.
        lock.release();
        return storedRecords(cli.auditSources.environment, cli.auditSources.keyFolder);
    }

    static QJsonObject object(const QString& text) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // Text that does not parse fails the test here but still gives an empty object, so the
        // caller's lookups go on without a crash.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
        return document.object();
    }

    // The error of a change whose record could not be ended, as JSON gives it.
    static void expectUnendedError(const QJsonObject& error) {
        // The same error stands at the top level, in a logger's entry and in a station's summary,
        // so the tests share these checks. Its exitCode repeats the code the process itself
        // returns.
        EXPECT_EQ(error["kind"].toString(), "record-not-ended");
        EXPECT_EQ(error["exitCode"].toInt(), ExitRecordNotEnded);
        EXPECT_EQ(error["auditFailure"].toString(), "locked");
        EXPECT_TRUE(error["message"].toString().contains("could not be ended"))
            << error["message"].toString().toStdString();
    }

    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
    StoreLock lock{cli.auditSources.environment};
    std::unique_ptr<Rendezvous> everyoneThere;
};

TEST_F(LockedEnding, AWriteIsNoSuccessWhenItsRecordCannotBeEnded) {
    const std::vector<SimulatedLogger*> loggers = lockedAt(kWritesFirst, {"QV0001"});

    const CliRunner::Result result = cli.run({"--json", "write", plan});

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    // Read from the simulated logger, not from the tool's output, so it shows that the change went
    // out even though the run reports a failure.
    EXPECT_EQ(loggers.front()->state().intervalSeconds, 600) << "the logger took the write";
    EXPECT_TRUE(result.err.contains("could not be ended")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("the logger's settings are changed: "))
        << result.err.toStdString();
    // With --json the explanation still goes to standard error, and standard output has to parse
    // as one JSON document.
    const QJsonObject json = object(result.out);
    EXPECT_FALSE(json["ok"].toBool());
    expectUnendedError(json["error"].toObject());
    const QJsonObject logger = json["loggers"].toArray().first().toObject();
    EXPECT_EQ(logger["result"].toString(), "failed");
    expectUnendedError(logger["error"].toObject());
    // The step tells this failure from one in talking to the logger: the write went through and
    // the recording did not.
    EXPECT_EQ(logger["error"].toObject()["step"].toString(), "record");
    EXPECT_EQ(endingsOf(stored().records), QStringList({"done", "ended unknown"}));
}

TEST_F(LockedEnding, WriteAllSaysItOfEachLoggerAndInItsSummary) {
    lockedAt(kWritesFirst, {"QV0001", "QV0002"});

    const CliRunner::Result result = cli.run({"write", plan, "--all", "--no-verify"});

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    for (const char* id : {"QV0001", "QV0002"}) {
        const QString line = QStringLiteral("FAIL  ") + id;
        // The match stops before the node's number, so it does not matter which logger got which
        // node.
        EXPECT_TRUE(result.out.contains(line + "  sim-hid-")) << result.out.toStdString();
    }
    // With --no-verify the line says "written"; the station below, which does verify, says
    // "written and verified". The match ends at the bracket, leaving the detail after it open.
    EXPECT_EQ(result.out.count("record: written, but its audit record could not be ended ("), 2)
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("0 of 2 loggers written, 2 failed"))
        << result.out.toStdString();
    // Exactly one message for each logger, with none added for the run as a whole.
    EXPECT_EQ(result.err.count("could not be ended"), 2) << result.err.toStdString();
    EXPECT_EQ(endingsOf(stored().records), QStringList({"done", "ended unknown", "ended unknown"}));
}

TEST_F(LockedEnding, WriteAllInJsonSaysItOfEachLoggerAndInItsSummary) {
    lockedAt(kWritesFirst, {"QV0001", "QV0002"});

    const CliRunner::Result result = cli.run({"--json", "write", plan, "--all", "--no-verify"});

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    const QJsonObject json = object(result.out);
    EXPECT_FALSE(json["ok"].toBool());
    EXPECT_EQ(json["passed"].toInt(), 0);
    EXPECT_EQ(json["failed"].toInt(), 2);
    expectUnendedError(json["error"].toObject());
    const QJsonArray loggers = json["loggers"].toArray();
    ASSERT_EQ(loggers.size(), 2);
    for (const QJsonValue& logger : loggers) {
        expectUnendedError(logger["error"].toObject());
    }
}

TEST_F(LockedEnding, AStationFailsTheLoggerInItsLineAndItsRunLogRow) {
    lockedAt(kWritesFirst, {"QV0001"});
    const QString runs = folder.filePath("runs.csv");

    const CliRunner::Result result = cli.run({"provision", plan, "--log", runs, "--count", "1"});

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("FAIL  QV0001  sim-hid-1  record: written and verified, but "
                                    "its audit record could not be ended ("))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains("1 logger: 0 passed, 1 failed")) << result.out.toStdString();
    EXPECT_TRUE(result.err.contains("could not be ended")) << result.err.toStdString();
    QFile log(runs);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const std::optional<std::vector<QStringList>> rows = parseCsv(log.readAll());
    // Checked with ASSERT because the lines below take the last row, which must be the logger's
    // and not the header.
    ASSERT_TRUE(rows && rows->size() == 2) << "a header and the logger's row";
    // On a string list, contains() wants a whole cell equal to FAIL. The text sought next is only
    // part of a cell, so the row is joined into one string first.
    EXPECT_TRUE(rows->back().contains("FAIL"));
    EXPECT_TRUE(rows->back().join('|').contains(
        "record: written and verified, but its audit record could not be ended ("));
}

TEST_F(LockedEnding, AStationInJsonFailsTheLoggerAndItsSummary) {
    lockedAt(kWritesFirst, {"QV0001"});

    const CliRunner::Result result = cli.run(
        {"--json", "provision", plan, "--log", folder.filePath("runs.csv"), "--count", "1"});

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    // The station prints one JSON object per line, the logger's and then the summary. Without
    // trimmed() the final line feed would add an empty third element to the split.
    const QStringList lines = result.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << result.out.toStdString();
    const QJsonObject logger = object(lines[0]);
    EXPECT_FALSE(logger["ok"].toBool());
    EXPECT_EQ(logger["event"].toString(), "logger");
    expectUnendedError(logger["error"].toObject());
    const QJsonObject summary = object(lines[1]);
    EXPECT_FALSE(summary["ok"].toBool());
    EXPECT_EQ(summary["event"].toString(), "summary");
    expectUnendedError(summary["error"].toObject());
}

TEST_F(LockedEnding, AMaintenanceCommandIsNoSuccessWhenItsRecordCannotBeEnded) {
    // This change is locked at its own command instead of kWritesFirst, which belongs to a write.
    // The fixture's earlier regenerate-pdf is not affected, as it ended before this callback was
    // set.
    lockedAt(QStringLiteral("REGENPDF:"), {"QV0001"});

    const CliRunner::Result result = cli.run({"--json", "regenerate-pdf"});

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("could not be ended")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("the logger has taken regenerate-pdf"))
        << result.err.toStdString();
    const QJsonObject json = object(result.out);
    EXPECT_FALSE(json["ok"].toBool());
    EXPECT_EQ(json["command"].toString(), "regenerate-pdf");
    EXPECT_EQ(json["device"].toString(), "sim-hid-1");
    expectUnendedError(json["error"].toObject());
    // The first ending is the fixture's regenerate-pdf and the second is this one, so the same
    // command is seen both ended and not ended.
    EXPECT_EQ(endingsOf(stored().records), QStringList({"done", "ended unknown"}));
}

class LockedWindowEnding : public DeskTest {};

TEST_F(LockedWindowEnding, TheWindowShowsItsBoxAfterItsOwn) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    // The window keeps its own trail, so the lock is made on that store's path and has to be
    // declared after the desk. One logger needs no rendezvous, and its callback takes the lock
    // directly.
    StoreLock lock(desk.windowTrail.storePath());
    desk.logger.whenReceived(kWritesFirst, [&lock] { lock.take(); });

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
    lock.release();

    // The boxes are indexed below, so a missing one must stop the test here. Their order matters:
    // first the window's word that the setup went through, then the error about the record, naming
    // the cause and the store.
    ASSERT_EQ(desk.dialogs.boxes.size(), 2u);
    EXPECT_EQ(desk.dialogs.boxes[0].text, "Setup device OK.");
    EXPECT_EQ(desk.dialogs.boxes[1].kind, RecordingDialogs::Kind::Error);
    EXPECT_TRUE(desk.dialogs.boxes[1].text.contains("locked"))
        << desk.dialogs.boxes[1].text.toStdString();
    EXPECT_TRUE(desk.dialogs.boxes[1].text.contains(desk.windowTrail.storePath()))
        << desk.dialogs.boxes[1].text.toStdString();
}

} // namespace
