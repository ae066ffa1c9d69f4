// Several loggers at once: write --all and the provisioning station, against simulated
// loggers on the virtual clock.
#include "cli/provisioning/run_log.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/provisioning_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Four loggers share one run: two succeed, one answers a command with an error and one disappears
// part way. A failure in one must not stop or taint the others, so the test checks both the report
// and the state left in the devices.
TEST_F(Provisioning, WriteAllWritesEveryLoggerAndReportsEachOne) {
    SimulatedLogger& good = plug("QV0001");
    SimulatedLogger& refusing = plug("QV0002");
    SimulatedLogger& vanishing = plug("QV0003");
    SimulatedLogger& slow = plug("QV0004");
    refusing.errorReplyTo("SETHIGHTEMP:");
    vanishing.vanishOn("SETTIME:");
    slow.delayReplyTo("GETSN:", 700ms); // answered at the second look

    const CliRunner::Result result = cli.run({"write", plan(), "--all"});

    SCOPED_TRACE(result.out.toStdString());
    // Two failures among four are enough for exit code 3; the run where every logger passes,
    // tested next, returns 0.
    EXPECT_EQ(result.code, 3);
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // One line for each of the four loggers plus the summary. Lines are then looked up by content,
    // because the order in which loggers finish is not part of the contract; only the summary has
    // a fixed place, at the end.
    ASSERT_EQ(lines.size(), 5) << result.out.toStdString();
    EXPECT_TRUE(lines.contains("PASS  QV0001  sim-hid-0"));
    EXPECT_TRUE(lines.contains("PASS  QV0004  sim-hid-3"));
    EXPECT_TRUE(lines
                    .filter(QRegularExpression(
                        "^FAIL  QV0002  sim-hid-1  write: the logger refused SETHIGHTEMP:$"))
                    .size() == 1)
        << result.out.toStdString();
    // The pattern stops after "write: " so the wording of the reason for a vanished logger stays
    // open, while a refusal is pinned down to the command name.
    EXPECT_EQ(lines.filter(QRegularExpression("^FAIL  QV0003  sim-hid-2  write: ")).size(), 1);
    EXPECT_EQ(lines.last(), "2 of 4 loggers written and verified, 2 failed");
    // The plan holds the interval in minutes and the logger in seconds: 5 * 60 = 300.
    EXPECT_EQ(good.state().intervalSeconds, 300);
    EXPECT_EQ(slow.state().intervalSeconds, 300);
    // The plan asks for 250 (25.0 degrees in tenths), so 300 here is the value the simulated
    // logger had before the run.
    EXPECT_EQ(refusing.state().highTemp, 300) << "refused, so unchanged";
}

TEST_F(Provisioning, WriteAllAsJsonAndAllPassingIsExitZero) {
    plug("QV0001");
    plug("QV0002");

    const CliRunner::Result result = cli.run({"write", plan(), "--all", "--json"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // All of standard output must parse as one JSON document. Stray text would give a null
    // document and so an empty array, which the size check below catches.
    const QJsonArray results = QJsonDocument::fromJson(result.out.toUtf8())["loggers"].toArray();
    ASSERT_EQ(results.size(), 2);
    for (const QJsonValue& entry : results) {
        EXPECT_EQ(entry["result"].toString(), "verified");
    }
}

// The station takes loggers until --count is reached, and a failed logger counts too: the refusing
// third one brings the total to 3 and ends the run.
TEST_F(Provisioning, StationWritesEachArrivingLoggerOnceAndLogsARow) {
    // One logger is there from the start and stays; two arrive later; one of them refuses.
    plug("QV0001");
    SimulatedLogger& second = plug("QV0002");
    SimulatedLogger& third = plug("QV0003");
    // Plugging in and pulling at once gives the logger its node before the run starts, so it comes
    // back later as sim-hid-1, and the third as sim-hid-2.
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
    // Keyed by device ID so the checks don't depend on row order. A missing device yields an empty
    // list, for which field() returns an empty string, so the expectation fails without a crash.
    std::map<QString, QStringList> byDevice;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Columns are found by their position in the header, so a row of another width would make
        // the lookups below read the wrong field.
        ASSERT_EQ(rows[i].size(), RunLog::header().size()) << rows[i].join(',').toStdString();
        byDevice[field(rows[i], "device_id")] = rows[i];
    }
    EXPECT_EQ(field(byDevice["QV0001"], "result"), "PASS");
    EXPECT_EQ(field(byDevice["QV0001"], "record_interval_min"), "5");
    EXPECT_EQ(field(byDevice["QV0001"], "high_temperature"), "25.0");
    // Calling plan() again rewrites the same file and returns the same path, which is all this
    // comparison needs.
    EXPECT_EQ(field(byDevice["QV0001"], "template"),
              QDir::toNativeSeparators(QFileInfo(plan()).absoluteFilePath()));
    EXPECT_TRUE(QFileInfo(field(byDevice["QV0001"], "template")).isAbsolute());
    EXPECT_EQ(field(byDevice["QV0001"], "pdf_password_source"), "template");
    // A SHA-256 digest is 32 bytes, hence 64 hexadecimal digits.
    EXPECT_EQ(field(byDevice["QV0001"], "template_sha256").size(), 64);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\+00:00$")
                    .match(field(byDevice["QV0001"], "time_utc"))
                    .hasMatch());
    EXPECT_EQ(field(byDevice["QV0003"], "result"), "FAIL");
    EXPECT_EQ(field(byDevice["QV0003"], "message"), "write: the logger refused SETTIME:");
    QFile log(folder.filePath("runs.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Searches the raw bytes for the password that plan() puts in the template, so a leak in any
    // column would be found.
    EXPECT_FALSE(log.readAll().contains("never-logged")) << "the PDF password is never logged";
}

// With --count 2, a second write of the first logger would use up the count and end the run before
// the other one arrives at 20 s.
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
    // The fault is cleared before the plug goes back in; otherwise the second attempt would vanish
    // at SETTIME: as well.
    bench.clock().schedule(10s, [&logger] {
        logger.clearFaults();
        logger.plug();
    });

    const CliRunner::Result result =
        cli.run({"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "2"});

    EXPECT_EQ(result.code, 3);
    const std::vector<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 3u);
    // Both rows carry the same device ID, so they are told apart by position: the failure is
    // logged before the replug at 10 s.
    EXPECT_EQ(field(rows[1], "result"), "FAIL");
    EXPECT_EQ(field(rows[2], "result"), "PASS");
}

TEST_F(Provisioning, RowsKeepFormulaLikeTextAsTextAndNegativeTemperaturesAsNumbers) {
    // The ID begins like a formula and also contains a comma, so it exercises the apostrophe guard
    // and CSV quoting together.
    plug("=2+5,@QV");

    const CliRunner::Result result =
        cli.run({"provision", plan(-55), "--log", folder.filePath("runs.csv"), "--count", "1"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const std::vector<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), RunLog::header().size());
    EXPECT_EQ(field(rows[1], "device_id"), "'=2+5,@QV");
    // -55 tenths become -5.5. A leading minus can also start a formula, yet a number must stay
    // free of the apostrophe.
    EXPECT_EQ(field(rows[1], "low_temperature"), "-5.5");
    EXPECT_EQ(field(rows[1], "high_temperature"), "25.0");
}

TEST(RunLogFile, QuotesFieldsAsSpreadsheetsReadThem) {
    // A comma, a quote or a line break puts the field in quotes, with inner quotes doubled. The
    // empty last field stays bare, leaving a comma just before the CRLF.
    EXPECT_EQ(RunLog::csvLine({"plain", "a,b", "say \"hi\"", "two\nlines", ""}),
              QByteArray("plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n"));
}

TEST(RunLogFile, AppendsToAnExistingLogWithoutASecondHeader) {
    QTemporaryDir folder;
    const QString path = folder.filePath("runs.csv");
    for (int run = 0; run < 2; ++run) {
        // Declared inside the loop so the first log is destroyed before the second pass opens the
        // same path, now as an existing file.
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
    // Read without the mark-stripping of logRows(), so a newly created log must begin directly
    // with the header text.
    EXPECT_TRUE(lines[0].startsWith("time_utc,device_id"));
    EXPECT_TRUE(lines[1].startsWith("0,0"));
    EXPECT_TRUE(lines[2].startsWith("1,1"));
    EXPECT_FALSE(RunLog::open(folder.path()).ok()) << "a folder is no run log";
}

} // namespace

namespace {

TEST_F(Provisioning, WriteAllAndTheStationShowEachLoggersStepsWithProgress) {
    plug("QV0001");
    plug("QV0002");

    const CliRunner::Result all = cli.run({"write", plan(), "--all", "--progress"});
    // The station takes both loggers again although the previous command has just written them:
    // what counts as already written lasts for one run only.
    const CliRunner::Result station = cli.run(
        {"provision", plan(), "--log", folder.filePath("runs.csv"), "--count", "2", "--progress"});

    for (const CliRunner::Result& result : {all, station}) {
        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        for (const char* device : {"QV0001", "QV0002"}) {
            // The first read names the logger by its node, the write and read-back by its ID.
            EXPECT_TRUE(result.err.contains(
                QRegularExpression(QStringLiteral("\nsim-hid-\\d: reading 1 of \\d+\n"))))
                << result.err.toStdString();
            EXPECT_TRUE(result.err.contains(
                QRegularExpression(QStringLiteral("\n%1: writing 5 of \\d+\n").arg(device))))
                << result.err.toStdString();
            EXPECT_TRUE(result.err.contains(
                QRegularExpression(QStringLiteral("\n%1: reading back 1 of \\d+\n").arg(device))));
        }
        EXPECT_FALSE(result.out.contains("writing")) << "progress stays on standard error";
    }
    // The same command without --progress is the control, showing that the step lines come from
    // the flag.
    const CliRunner::Result quiet = cli.run({"write", plan(), "--all"});
    EXPECT_FALSE(quiet.err.contains("writing")) << quiet.err.toStdString();
}

} // namespace
