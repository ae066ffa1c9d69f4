// kelvane-cli writes 8 simulated loggers at once (about 10 s, in real time) while the PostgreSQL
// server of its audit trail is killed at 6 s, as a crash would, and back at 9 s: every record
// is ended truly, not left "ended unknown", and the write exits 0.
#include "cli/exit_codes.h"
#include "secrets/secret_box.h"
#include "templates/template_file.h"
#include "tests/audit/own_server.h"
#include "tests/audit_records/stored_records.h"
#include "tests/support/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/writable_record.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 120s;
constexpr int kLoggers = 8;

// Sleeps until `at` has passed since `started`.
void waitUntil(const QElapsedTimer& started, std::chrono::milliseconds at) {
    const qint64 left = at.count() - started.elapsed();
    if (left > 0) {
        QThread::msleep(static_cast<unsigned long>(left));
    }
}

TEST(RestartedServer, AWriteAllWhoseServerRestartsEndsEveryRecordTruly) {
    OwnServer server;
    ASSERT_EQ(server.location().kind, StoreLocation::Kind::PostgreSQL);
    QTemporaryDir folder;
    SecretBox secrets(folder.filePath("keys"));
    ASSERT_TRUE(saveTemplateFile(folder.filePath("plan.ftpl"), writableRecord(), secrets).ok());
    writeBytes(folder.filePath("pw.txt"), "pw\n");
    const QString keyFolder = folder.filePath("data/kelvane-config-tool");

    CliProcess writing(folder.path());
    QElapsedTimer started;
    started.start();
    writing.start({QStringLiteral("--simulate=%1").arg(kLoggers), "--audit-db",
                   locationUrl(server.location()), "write", "plan.ftpl", "--all",
                   "--pdf-password-file", "pw.txt"});
    // The premise: every record begun, none ended yet, as the server goes (at 6 s, or later on
    // a machine so busy that the records were begun later).
    const QDeadlineTimer deadline(kRunLimit);
    RecordCount atTheKill;
    while ((atTheKill = countRecords(server.location())).begun < kLoggers &&
           !deadline.hasExpired()) {
        QThread::msleep(100);
    }
    waitUntil(started, 6s);
    atTheKill = countRecords(server.location());
    server.pause();
    const std::chrono::milliseconds killedAt(started.elapsed());
    EXPECT_EQ(atTheKill.begun, kLoggers);
    EXPECT_EQ(atTheKill.ended, 0);
    waitUntil(started, killedAt + 3s);
    server.resume();
    const CliProcess::Ending run = writing.finish(kRunLimit);

    ASSERT_TRUE(run.exited) << run.err.toStdString();
    EXPECT_EQ(run.code, ExitDone) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.out.count("PASS  SIM"), kLoggers) << run.out.toStdString();
    EXPECT_FALSE(run.err.contains("could not be ended")) << run.err.toStdString();
    const StoredRecords trail = storedRecords(server.location(), keyFolder);
    EXPECT_EQ(endingsOf(trail.records), QStringList(kLoggers, "done"));
    EXPECT_TRUE(trail.verified.ok());
}

} // namespace
