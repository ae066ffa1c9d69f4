// A provisioning station whose PostgreSQL server stops in the middle of its run, as a crash
// would: no logger is sent a change its record was not begun for, the records begun before the
// stop are kept, the station says the audit trail could not be written, and once the server is
// back the next start of the tool ends the records it could not end as "ended unknown".
#include "audit/sql_connection.h"
#include "cli/exit_codes.h"
#include "secrets/secret_box.h"
#include "sim/paced_simulation.h"
#include "templates/template_file.h"
#include "tests/audit/own_server.h"
#include "tests/audit_records/stored_records.h"
#include "tests/support/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/writable_record.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 120s;
constexpr int kLoggers = 5;

// Whether the store holds an ended record of the logger `deviceId` within the time given; the
// station is a process of its own, so the store is asked again and again.
bool waitForEndedRecord(const StoreLocation& store, const QString& deviceId,
                        std::chrono::milliseconds within) {
    const QDeadlineTimer deadline(within);
    auto connection = SqlConnection::open(store, 5s);
    if (!connection) {
        ADD_FAILURE() << connection.failure().message().toStdString();
        return false;
    }
    while (!deadline.hasExpired()) {
        // The table is there once the station has opened the store.
        auto ended = (*connection)
                         ->run(QStringLiteral("SELECT count(*) FROM audit_record WHERE device_id "
                                              "= ? AND closing IS NOT NULL"),
                               {deviceId});
        if (ended && ended->next() && ended->value(0).toInt() > 0) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

// The line of `text` that begins with `start`; empty when there is none.
QString lineOf(const QString& text, const QString& start) {
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(start)) {
            return line;
        }
    }
    return {};
}

int recordsOf(const std::vector<AuditRecord>& records, const QString& deviceId) {
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [&deviceId](const AuditRecord& record) {
            return record.entry.deviceId == deviceId;
        }));
}

// The FAIL line of a logger that was refused because the trail could not record its change.
bool refusedForTheTrail(const CliProcess::Ending& run, const QString& deviceId) {
    return lineOf(run.out, QStringLiteral("FAIL  ") + deviceId)
        .contains("the audit trail could not record the change");
}

// A logger that was sent a change has its one record; one that was refused was sent nothing.
void expectRecordedOrRefused(const QString& deviceId, const CliProcess::Ending& run,
                             const std::vector<AuditRecord>& records) {
    SCOPED_TRACE(deviceId.toStdString());
    const bool sent = run.err.contains(deviceId + ": writing");
    const bool refused = refusedForTheTrail(run, deviceId);
    EXPECT_NE(sent, refused) << "each logger is either recorded and written, or refused";
    if (sent) {
        EXPECT_EQ(recordsOf(records, deviceId), 1);
        return;
    }
    // Its begin may have been committed as the server went.
    EXPECT_LE(recordsOf(records, deviceId), 1);
    const QString failLine = lineOf(run.out, QStringLiteral("FAIL  ") + deviceId);
    EXPECT_TRUE(failLine.endsWith("nothing was sent")) << failLine.toStdString();
}

// Every record is ended: the first logger's and the next start's "done", those the station
// could not end after the stop "ended unknown", ended so by the next start.
void expectEndedUnknownAfterTheStop(const std::vector<AuditRecord>& records) {
    int unknown = 0;
    for (const AuditRecord& record : records) {
        SCOPED_TRACE(record.entry.loggerName().toStdString());
        EXPECT_TRUE(record.closing.has_value()) << "every record ended by now";
        const bool doneBeforeTheStop =
            record.entry.deviceId == simulatedDeviceId(1) || record.entry.action != "provision";
        if (doneBeforeTheStop) {
            EXPECT_EQ(record.endingText(), "done");
        } else {
            EXPECT_EQ(record.endingText(), "ended unknown");
            ++unknown;
        }
    }
    EXPECT_GT(unknown, 0);
}

// A run that starts while the server is away exits 8 and sends nothing.
void expectARunWhileAwaySendsNothing(const QString& home, const QString& url) {
    CliProcess refused(home);
    refused.start({"--simulate", "-v", "--audit-db", url, "mode2", "--yes"});
    const CliProcess::Ending ending = refused.finish(kRunLimit);
    EXPECT_EQ(ending.code, ExitAudit) << ending.err.toStdString();
    EXPECT_TRUE(ending.err.contains("the audit trail could not be written; nothing was sent"))
        << ending.err.toStdString();
    EXPECT_FALSE(ending.err.contains("send: ")) << ending.err.toStdString();
}

TEST(LostServerRecords, AStationThatLosesItsServerSendsNothingUnrecordedAndLosesNoRecord) {
    OwnServer server;
    ASSERT_EQ(server.location().kind, StoreLocation::Kind::PostgreSQL);
    const QString url = locationUrl(server.location());
    QTemporaryDir folder;
    SecretBox secrets(folder.filePath("keys"));
    ASSERT_TRUE(saveTemplateFile(folder.filePath("plan.ftpl"), writableRecord(), secrets).ok());
    writeBytes(folder.filePath("pw.txt"), "pw\n");
    // The program's station key, in the data folder of the home CliProcess gives it.
    const QString keyFolder = folder.filePath("data/kelvane-config-tool");

    // A logger arrives every 3.5 s and takes about 10 s: the server stops once the first is
    // done, while the next ones are being written, 4 s before the last arrives.
    CliProcess station(folder.path());
    station.start({QStringLiteral("--simulate=%1").arg(kLoggers), "--arrive-every", "3.5",
                   "--progress", "--audit-db", url, "provision", "plan.ftpl", "--pdf-password-file",
                   "pw.txt", "--log", "runs.csv", "--count", QString::number(kLoggers)});
    ASSERT_TRUE(waitForEndedRecord(server.location(), simulatedDeviceId(1), kRunLimit));
    server.pause();
    const CliProcess::Ending run = station.finish(kRunLimit);

    // The loggers the station could not record fail; those written whose records it could not
    // end (the server stayed away past the endings' time) fail too, which makes the station's
    // exit code that of a record not ended; such a record is named on standard error.
    ASSERT_TRUE(run.exited) << run.err.toStdString();
    EXPECT_EQ(run.code, ExitRecordNotEnded) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("could not be ended")) << run.err.toStdString();
    expectARunWhileAwaySendsNothing(folder.path(), url);
    server.resume();

    CliProcess next(folder.path());
    next.start({"--simulate", "--audit-db", url, "regenerate-pdf"});
    const CliProcess::Ending nextRun = next.finish(kRunLimit);
    EXPECT_EQ(nextRun.code, 0) << nextRun.err.toStdString();

    const StoredRecords trail = storedRecords(server.location(), keyFolder);
    for (int n = 1; n <= kLoggers; ++n) {
        expectRecordedOrRefused(simulatedDeviceId(n), run, trail.records);
    }
    EXPECT_TRUE(refusedForTheTrail(run, simulatedDeviceId(kLoggers))) << "arrived after the stop";
    expectEndedUnknownAfterTheStop(trail.records);
    EXPECT_TRUE(trail.verified.ok());
}

} // namespace
