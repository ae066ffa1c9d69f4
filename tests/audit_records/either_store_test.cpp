// The records of kelvane-cli's changes, the same in an SQLite file and in a PostgreSQL database
// that several stations share.
#include "templates/template_file.h"
#include "tests/audit/test_stores.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/writable_record.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Runs the same command-line checks against each kind of audit store, with the kind given as the
// test parameter. The constructor points the runner at the store and its key folder, so that what
// the runner writes can be read back and verified through the same location and keys. One test
// follows a whole trail of changes, and the other makes the store unreachable and expects the
// logger to receive nothing.
class EitherStore : public ::testing::TestWithParam<StoreKind> {
  protected:
    EitherStore() : store(GetParam()) {
        // The runner takes one text for either kind: a plain file path for SQLite, a URL for
        // PostgreSQL.
        cli.auditSources.environment =
            GetParam() == StoreKind::SQLite ? store.location().path : locationUrl(store.location());
        cli.auditSources.keyFolder = store.keyFolder();
    }

    // A store this build cannot have (PostgreSQL on Windows) skips the case.
    void SetUp() override {
        if (IsSkipped()) {
            GTEST_SKIP();
        }
    }

    StoredRecords stored() { return storedRecords(store.location(), store.keyFolder()); }

    // Declared first, so it exists before the constructor's body reads its location and is
    // destroyed last.
    TestStore store;
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

TEST_P(EitherStore, EveryChangeHasOneRecordAndTheChainHolds) {
    constexpr int loggers = 8;
    for (int i = 0; i < loggers; ++i) {
        LoggerState state;
        state.deviceId = QStringLiteral("QV%1").arg(i, 4, 10, QChar('0'));
        bench.plugHid(kFirstHidPair, state);
    }
    const QString plan = folder.filePath("plan.ftpl");
    ASSERT_TRUE(saveTemplateFile(plan, writableRecord(), cli.secrets()).ok());
    // Left before any command runs, so that it is the first record and the write has to close it.
    leaveAbandonedRecord(store.location(), store.keyFolder());

    const CliRunner::Result written = cli.run({"write", plan, "--all", "--no-verify"});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    ASSERT_EQ(cli.run({"regenerate-pdf", "--device", "0", "--reason", "report lost"}).code, 0);

    const StoredRecords trail = stored();
    // Eight writes, the abandoned record and the PDF request make 10.
    ASSERT_EQ(trail.records.size(), static_cast<size_t>(loggers + 2));
    EXPECT_EQ(trail.records.front().endingText(), "ended unknown");
    QSet<QString> written_;
    // Starts at 1 because record 0 is the abandoned one, checked above.
    for (size_t i = 1; i < trail.records.size(); ++i) {
        // The writes were not read back (--no-verify); the PDF report was asked for.
        EXPECT_EQ(trail.records[i].endingText(),
                  trail.records[i].entry.action == "write" ? "done, not read back" : "done");
        if (trail.records[i].entry.action == "write") {
            written_.insert(trail.records[i].entry.deviceId);
        }
    }
    EXPECT_EQ(written_.size(), loggers);
    EXPECT_EQ(trail.records.back().entry.reason, "report lost");
    EXPECT_TRUE(trail.verified.ok());
}

TEST_P(EitherStore, AStoreThatCannotBeReachedSendsNothing) {
    SimulatedLogger& logger = bench.plugHid();
    if (GetParam() == StoreKind::SQLite) {
        // The path runs through plan.ftpl, which is created next as an ordinary file, so no folder
        // can exist there.
        cli.auditSources.environment = folder.filePath("plan.ftpl/audit.sqlite");
        QFile blocker(folder.filePath("plan.ftpl"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    } else {
        // Keeps the server and changes only the database name, so the connection fails on the
        // database.
        StoreLocation missing = store.location();
        missing.database += QStringLiteral("_missing");
        cli.auditSources.environment = locationUrl(missing);
    }

    const CliRunner::Result result = cli.run({"mode2", "--yes"});

    EXPECT_EQ(result.code, 8) << result.err.toStdString();
    // Not even the device ID is read when the store cannot be opened.
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stores, EitherStore,
                         ::testing::Values(StoreKind::SQLite, StoreKind::PostgreSQL),
                         [](const auto& info) { return storeName(info.param); });

} // namespace
