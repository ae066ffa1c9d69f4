// Several loggers at once: write --all and the provisioning station, against simulated
// loggers on the virtual clock.
#include "cli/provisioning/run_log.h"
#include "config/template_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/blocking_guard.h"
#include "tests/provision/csv_records.h"
#include "tests/provision/file_size_limit.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

class Provisioning : public ::testing::Test {
  protected:
    SimulatedLogger& plug(const QString& deviceId) {
        LoggerState state;
        state.deviceId = deviceId;
        return bench.plugHid(kFirstHidPair, state);
    }

    QString plan(int lowTenths = 20) {
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = lowTenths;
        record.pdfPassword = QStringLiteral("never-logged");
        const QString path = folder.filePath("shipment.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // The run log's rows, read as RFC 4180 CSV.
    std::vector<QStringList> logRows() {
        QFile file(folder.filePath("runs.csv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<std::vector<QStringList>> rows = parseCsv(bytes);
        EXPECT_TRUE(rows.has_value()) << "not well-formed CSV: " << bytes.toStdString();
        return rows.value_or(std::vector<QStringList>{});
    }

    static QString field(const QStringList& row, const char* column) {
        return row.value(RunLog::header().indexOf(QString::fromLatin1(column)));
    }

    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
};

TEST_F(Provisioning, WriteAllWritesEveryLoggerAndReportsEachOne) {
    SimulatedLogger& good = plug("QV0001");
    SimulatedLogger& refusing = plug("QV0002");
    SimulatedLogger& vanishing = plug("QV0003");
    SimulatedLogger& slow = plug("QV0004");
    refusing.errorReplyTo("SETHIGHTEMP:");
    vanishing.vanishOn("SETTIME:");
    slow.delayReplyTo("GETSN:", 700ms); // answered at the second look

    const CliRunner::Result result = cli.run({"write", plan(), "--all"});

    EXPECT_EQ(result.code, 3);
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << result.out.toStdString();
    EXPECT_TRUE(lines.contains("PASS  QV0001  sim-hid-0"));
    EXPECT_TRUE(lines.contains("PASS  QV0004  sim-hid-3"));
    EXPECT_TRUE(lines
                    .filter(QRegularExpression(
                        "^FAIL  QV0002  sim-hid-1  write: the logger refused SETHIGHTEMP:$"))
                    .size() == 1)
        << result.out.toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("^FAIL  QV0003  sim-hid-2  write: ")).size(), 1);
    EXPECT_EQ(lines.last(), "2 of 4 loggers written and verified, 2 failed");
    EXPECT_EQ(good.state().intervalSeconds, 300);
    EXPECT_EQ(slow.state().intervalSeconds, 300);
    EXPECT_EQ(refusing.state().highTemp, 300) << "refused, so unchanged";
}

TEST_F(Provisioning, WriteAllAsJsonAndAllPassingIsExitZero) {
    plug("QV0001");
    plug("QV0002");

    const CliRunner::Result result = cli.run({"write", plan(), "--all", "--json"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QJsonArray results = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(results.size(), 2);
    for (const QJsonValue& entry : results) {
        EXPECT_EQ(entry["result"].toString(), "verified");
    }
}

TEST_F(Provisioning, StationWritesEachArrivingLoggerOnceAndLogsARow) {
    // One logger is there from the start and stays; two arrive later; one of them refuses.
    plug("QV0001");
    SimulatedLogger& second = plug("QV0002");
    SimulatedLogger& third = plug("QV0003");
    second.unplug();
    third.unplug();
    third.errorReplyTo("SETTIME:");
    bench.clock().schedule(3s, [&second] { second.plug(); });
    bench.clock().schedule(6s, [&third] { third.plug(); });

    const CliRunner::Result result =
        cli.run({"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "3"});

    EXPECT_EQ(result.code, 3) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("PASS  QV0001  sim-hid-0"));
    EXPECT_TRUE(result.out.contains("PASS  QV0002  sim-hid-1"));
    EXPECT_TRUE(
        result.out.contains("FAIL  QV0003  sim-hid-2  write: the logger refused SETTIME:\n"));
    EXPECT_TRUE(result.out.contains("3 loggers: 2 passed, 1 failed"));

    const std::vector<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], RunLog::header());
    std::map<QString, QStringList> byDevice;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), RunLog::header().size()) << rows[i].join(',').toStdString();
        byDevice[field(rows[i], "device_id")] = rows[i];
    }
    EXPECT_EQ(field(byDevice["QV0001"], "result"), "PASS");
    EXPECT_EQ(field(byDevice["QV0001"], "record_interval_min"), "5");
    EXPECT_EQ(field(byDevice["QV0001"], "high_temperature"), "25.0");
    EXPECT_EQ(field(byDevice["QV0001"], "template"), "shipment.ftpl");
    EXPECT_EQ(field(byDevice["QV0001"], "template_sha256").size(), 64);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\+00:00$")
                    .match(field(byDevice["QV0001"], "time_utc"))
                    .hasMatch());
    EXPECT_EQ(field(byDevice["QV0003"], "result"), "FAIL");
    EXPECT_EQ(field(byDevice["QV0003"], "message"), "write: the logger refused SETTIME:");
    QFile log(folder.filePath("runs.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("never-logged")) << "the PDF password is never logged";
}

TEST_F(Provisioning, ALoggerLeftPluggedInIsNeverWrittenTwice) {
    SimulatedLogger& stays = plug("QV0001");
    SimulatedLogger& later = plug("QV0002");
    later.unplug();
    // The second logger arrives long after the first was done; the first stays plugged in.
    bench.clock().schedule(20s, [&later] { later.plug(); });

    const CliRunner::Result result =
        cli.run({"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "2"});

    EXPECT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(stays.receivedCommands().count("AT+GETMODE:"), 1) << "written once";
    EXPECT_EQ(later.receivedCommands().count("AT+GETMODE:"), 1);
    EXPECT_EQ(logRows().size(), 3u);
}

TEST_F(Provisioning, AReplugIsANewLoggerAndAPulledPlugIsAFailRow) {
    SimulatedLogger& logger = plug("QV0001");
    logger.vanishOn("SETTIME:");
    bench.clock().schedule(10s, [&logger] {
        logger.clearFaults();
        logger.plug();
    });

    const CliRunner::Result result =
        cli.run({"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "2"});

    EXPECT_EQ(result.code, 3);
    const std::vector<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(field(rows[1], "result"), "FAIL");
    EXPECT_EQ(field(rows[2], "result"), "PASS");
}

TEST_F(Provisioning, CtrlCEndsTheStationAfterTheLoggerInProgress) {
    SimulatedLogger& logger = plug("QV0001");
    // The signal comes while the logger is being written (its clock command).
    bool raised = false;
    logger.delayReplyTo("SETTIME:", 100ms);
    bench.clock().schedule(1500ms, [&raised] {
        raised = true;
        std::raise(SIGINT);
    });
    plug("QV0002").unplug(); // would arrive later, but the station has ended by then

    const CliRunner::Result result =
        cli.run({"provision", plan(), "--log", folder.filePath("runs.csv")});

    EXPECT_TRUE(raised);
    EXPECT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("PASS  QV0001"));
    EXPECT_TRUE(result.out.contains("1 logger: 1 passed, 0 failed"));
    EXPECT_EQ(logRows().size(), 2u);
}

TEST_F(Provisioning, AStationThatCannotStartSaysWhyAndTouchesNoLogger) {
    SimulatedLogger& logger = plug("QV0001");
    QFile broken(folder.filePath("broken.ftpl"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a template\n");
    broken.close();

    struct Case {
        QString templatePath;
        QString logPath;
        QString message;
    };
    const QString fifo = folder.filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const std::vector<Case> cases = {
        {broken.fileName(), folder.filePath("runs.csv"), "Template file data error!"},
        {plan(), folder.path(), "is a folder, not a regular file"},
        {plan(), folder.filePath("missing/runs.csv"), "cannot open the run log"},
        {plan(), fifo, "is a named pipe, not a regular file"},
        {plan(), "/dev/null", "is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logPath.toStdString());
        const CliRunner::Result result = withoutBlockingOn(fifo, [&] {
            return cli.run({"provision", c.templatePath, "--log", c.logPath, "--count", "1"});
        });
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(logger.receivedCommands().isEmpty());
    }
}

TEST_F(Provisioning, AStationWhoseRunLogCannotBeWrittenStopsAndNamesTheLoggersNotLogged) {
    // Two loggers are written at once; a third would arrive long after.
    plug("QV0001");
    plug("QV0002");
    SimulatedLogger& later = plug("QV0003");
    later.unplug();
    bench.clock().schedule(30s, [&later] { later.plug(); });
    const QString templatePath = plan();
    const QString logPath = folder.filePath("runs.csv");
    ASSERT_TRUE(RunLog::open(logPath).ok()); // the header is there; no room for a row
    const FileSizeLimit diskFull(static_cast<rlim_t>(QFileInfo(logPath).size()));

    const CliRunner::Result result =
        cli.run({"provision", templatePath, "--log", logPath, "--count", "3"});

    EXPECT_EQ(result.code, 7) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains("PASS  QV0001  sim-hid-0"));
    EXPECT_TRUE(result.out.contains("PASS  QV0002  sim-hid-1"));
    EXPECT_TRUE(result.out.contains("2 loggers: 2 passed, 0 failed")) << result.out.toStdString();
    EXPECT_TRUE(result.err.contains("cannot write the run log " + logPath));
    EXPECT_TRUE(result.err.contains("no new loggers are taken"));
    const QStringList lines = result.err.split('\n');
    const qsizetype listed = lines.indexOf(
        "kelvane-cli: the run log could not be written; 2 loggers written but not logged:");
    ASSERT_GE(listed, 0) << result.err.toStdString();
    const QStringList unlogged = lines.mid(listed + 1, 2);
    EXPECT_TRUE(unlogged.contains("  PASS  QV0001  sim-hid-0")) << result.err.toStdString();
    EXPECT_TRUE(unlogged.contains("  PASS  QV0002  sim-hid-1")) << result.err.toStdString();
    EXPECT_TRUE(later.receivedCommands().isEmpty()) << "no logger is taken after the failure";
    EXPECT_EQ(logRows().size(), 1u) << "the header only";
}

TEST_F(Provisioning, RowsKeepFormulaLikeTextAsTextAndNegativeTemperaturesAsNumbers) {
    plug("=2+5,@QV");

    const CliRunner::Result result =
        cli.run({"provision", plan(-55), "--log", folder.filePath("runs.csv"), "--count", "1"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const std::vector<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), RunLog::header().size());
    EXPECT_EQ(field(rows[1], "device_id"), "'=2+5,@QV");
    EXPECT_EQ(field(rows[1], "low_temperature"), "-5.5");
    EXPECT_EQ(field(rows[1], "high_temperature"), "25.0");
}

TEST(RunLogFile, QuotesFieldsAsSpreadsheetsReadThem) {
    EXPECT_EQ(RunLog::csvLine({"plain", "a,b", "say \"hi\"", "two\nlines", ""}),
              QByteArray("plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n"));
}

TEST(RunLogFile, AppendsToAnExistingLogWithoutASecondHeader) {
    QTemporaryDir folder;
    const QString path = folder.filePath("runs.csv");
    for (int run = 0; run < 2; ++run) {
        Outcome<RunLog> log = RunLog::open(path);
        ASSERT_TRUE(log.ok()) << log.error().toStdString();
        QStringList row;
        for (qsizetype i = 0; i < RunLog::header().size(); ++i) {
            row << QString::number(run);
        }
        ASSERT_TRUE(log->append(row).ok());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines.size(), 4); // header, two rows, and the empty rest after the last line end
    EXPECT_TRUE(lines[0].startsWith("time_utc,device_id"));
    EXPECT_TRUE(lines[1].startsWith("0,0"));
    EXPECT_TRUE(lines[2].startsWith("1,1"));
    EXPECT_FALSE(RunLog::open(folder.path()).ok()) << "a folder is no run log";
}

} // namespace
