// A PostgreSQL database that cannot grow (its server's files at their size limit, as on a full
// disk): a change whose record cannot be begun sends the logger nothing, the command line says
// which store refused and why, and every record made before stays and verifies.
#include "audit/audit_trail.h"
#include "cli/exit_codes.h"
#include "templates/template_file.h"
#include "tests/audit/own_server.h"
#include "tests/audit/store_cases.h"
#include "tests/audit/test_stores.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/writable_record.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Files of up to 2 MiB: the records' table holds about a thousand records.
constexpr int kFileLimitKiB = 2048;

TEST(FullServer, AChangeThatCannotBeRecordedSendsNothingAndEveryRecordBeforeItStays) {
    OwnServer server(kFileLimitKiB);
    ASSERT_EQ(server.location().kind, StoreLocation::Kind::PostgreSQL);
    QTemporaryDir keys;
    StillClock clock;

    // The station's own records, begun and ended as a write makes them, until the table is
    // full: the last may be begun and then fail to end, as its ending needs room too.
    int begunCount = 0;
    int endedCount = 0;
    {
        auto trail = AuditTrail::open(server.location(), testStation(), clock,
                                      AuditTrail::Options{keys.path(), 2s});
        ASSERT_TRUE(trail) << trail.failure().message().toStdString();
        for (int number = 0; number < 10000; ++number) {
            auto begun = (*trail)->begin(writeEntry(QStringLiteral("F%1").arg(number)));
            if (!begun) {
                EXPECT_TRUE(begun.failure().message().contains("File too large"))
                    << begun.failure().message().toStdString();
                break;
            }
            ++begunCount;
            auto ended = (*trail)->end(*begun, doneEnd());
            if (!ended) {
                EXPECT_TRUE(ended.failure().message().contains("File too large"))
                    << ended.failure().message().toStdString();
                break;
            }
            ++endedCount;
        }
    }
    ASSERT_GT(endedCount, 100) << "the table took records before it filled";
    ASSERT_LT(begunCount, 10000) << "the table filled";

    SimulatorDesk bench;
    SimulatedLogger& logger = bench.plugHid();
    CliRunner cli{bench};
    cli.auditSources.environment = locationUrl(server.location());
    cli.auditSources.keyFolder = keys.path();
    QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
    ASSERT_TRUE(saveTemplateFile(plan, writableRecord(), cli.secrets()).ok());

    const CliRunner::Result written = cli.run({"write", plan, "--no-verify"});

    EXPECT_EQ(written.code, ExitAudit) << written.err.toStdString();
    EXPECT_TRUE(written.err.contains(server.location().displayName())) << written.err.toStdString();
    EXPECT_TRUE(written.err.contains("File too large")) << written.err.toStdString();
    EXPECT_TRUE(written.err.contains("nothing was sent")) << written.err.toStdString();
    EXPECT_FALSE(sentAnyChange(logger)) << logger.receivedCommands().join(u' ').toStdString();
    const StoredRecords trail = storedRecords(server.location(), keys.path());
    EXPECT_EQ(static_cast<int>(trail.records.size()), begunCount) << "no record lost";
    EXPECT_EQ(endingsOf(trail.records).count("done"), endedCount);
    EXPECT_TRUE(trail.verified.ok());
}

} // namespace
