// The PostgreSQL server of a write --all goes away after every record was begun, on the virtual
// clock: a server back within the endings' time gets every record ended truly and the write
// exits 0; a server that stays away leaves the records it could not end, and only those are
// said, with exit code 10 and, in JSON, the lost connection as the audit failure.
#include "cli/exit_codes.h"
#include "templates/template_file.h"
#include "tests/audit/own_server.h"
#include "tests/audit_records/rendezvous.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/writable_record.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The first command of a write after its record is begun, and its last over HID, after which
// the record is ended.
const QString kWritesFirst = QStringLiteral("GETMODE:");
const QString kWritesLast = QStringLiteral("DEVRESET:");

class ReconnectedEndings : public ::testing::Test {
  protected:
    ReconnectedEndings() {
        cli.auditSources.environment = locationUrl(server.location());
        EXPECT_TRUE(saveTemplateFile(plan, writableRecord(), cli.secrets()).ok());
    }

    SimulatedLogger& plug(const QString& deviceId) {
        LoggerState state;
        state.deviceId = deviceId;
        return bench.plugHid(kFirstHidPair, state);
    }

    static QJsonObject object(const QString& text) {
        return QJsonDocument::fromJson(text.toUtf8()).object();
    }

    StoredRecords stored() { return storedRecords(server.location(), cli.auditSources.keyFolder); }

    OwnServer server;
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
};

TEST_F(ReconnectedEndings, AServerBackWithinTheirTimeGetsEveryRecordEndedTruly) {
    constexpr int loggers = 4;
    // Gone once every record is begun; back 3 s after every write's last command.
    Rendezvous begun(loggers, [this] { server.pause(); });
    Rendezvous written(loggers,
                       [this] { bench.clock().schedule(3s, [this] { server.resume(); }); });
    for (int n = 1; n <= loggers; ++n) {
        SimulatedLogger& logger = plug(QStringLiteral("QV%1").arg(n, 4, 10, QChar('0')));
        logger.whenReceived(kWritesFirst, [&begun] { begun.arrive(); });
        logger.whenReceived(kWritesLast, [&written] { written.arrive(); });
    }

    const CliRunner::Result result = cli.run({"--json", "write", plan, "--all", "--no-verify"});

    EXPECT_EQ(result.code, ExitDone) << result.err.toStdString();
    EXPECT_TRUE(object(result.out)["ok"].toBool()) << result.out.toStdString();
    EXPECT_FALSE(result.err.contains("could not be ended")) << result.err.toStdString();
    const StoredRecords trail = stored();
    EXPECT_EQ(endingsOf(trail.records), QStringList(loggers, "done"));
    EXPECT_TRUE(trail.verified.ok());
}

TEST_F(ReconnectedEndings, AServerThatStaysAwayLeavesOnlyTheRecordsItCouldNotEndSaid) {
    // QV0002 is refused early and its record ended while the server runs; the server goes
    // before QV0001's record is ended, and comes back only after the write.
    SimulatedLogger& first = plug("QV0001");
    SimulatedLogger& second = plug("QV0002");
    second.errorReplyTo("SETTEMPPERIOD:");
    first.whenReceived(kWritesLast, [this] {
        const QDeadlineTimer deadline(30s);
        while (countRecords(server.location(), "QV0002").ended != 1 && !deadline.hasExpired()) {
            QThread::msleep(20);
        }
        server.pause();
    });

    const CliRunner::Result result = cli.run({"--json", "write", plan, "--all", "--no-verify"});
    server.resume();

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    EXPECT_EQ(result.err.count("could not be ended"), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("sim-hid-0: the audit record of this change could not be "
                                    "ended"))
        << result.err.toStdString();
    const QJsonObject json = object(result.out);
    EXPECT_FALSE(json["ok"].toBool());
    const QJsonObject error = json["error"].toObject();
    EXPECT_EQ(error["kind"].toString(), "record-not-ended");
    EXPECT_EQ(error["exitCode"].toInt(), ExitRecordNotEnded);
    EXPECT_EQ(error["auditFailure"].toString(), "connection-lost");
    EXPECT_TRUE(error["message"].toString().contains("1 of 2 loggers"))
        << error["message"].toString().toStdString();
    for (const QJsonValue& logger : json["loggers"].toArray()) {
        const QJsonObject loggerError = logger["error"].toObject();
        SCOPED_TRACE(logger["deviceId"].toString().toStdString());
        if (logger["deviceId"].toString() == "QV0001") {
            EXPECT_EQ(loggerError["kind"].toString(), "record-not-ended");
            EXPECT_EQ(loggerError["auditFailure"].toString(), "connection-lost");
            EXPECT_EQ(loggerError["step"].toString(), "record");
        } else {
            EXPECT_EQ(loggerError["kind"].toString(), "refused");
            EXPECT_FALSE(loggerError.contains("auditFailure"));
        }
    }
    const StoredRecords trail = stored();
    ASSERT_EQ(trail.records.size(), 2u);
    for (const AuditRecord& record : trail.records) {
        EXPECT_EQ(record.endingText(),
                  record.entry.deviceId == "QV0001" ? "ended unknown" : "refused");
    }
    EXPECT_TRUE(trail.verified.ok());
}

} // namespace
