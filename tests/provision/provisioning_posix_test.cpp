// The provisioning station where POSIX gives the means: Ctrl-C as a signal, run logs that are
// named pipes or devices, and a run log on a disk that takes no more.
#include "cli/provisioning/run_log.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/blocking_guard.h"
#include "tests/provision/file_size_limit.h"
#include "tests/provision/provisioning_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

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
    EXPECT_TRUE(
        result.err.contains("stopping after the 1 logger in progress (Ctrl-C again to stop now)"))
        << result.err.toStdString();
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
    ASSERT_TRUE(RunLog::open(logPath).ok());
    // The size limit holds for every file of the process, the audit store's too (a store in
    // memory takes no change): the run log holds earlier rows up to a size the store never
    // reaches, and has no room for one more.
    const QStringList earlier(RunLog::header().size(), QStringLiteral("earlier"));
    const qsizetype earlierRows = 40000;
    {
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::Append));
        ASSERT_TRUE(log.write(RunLog::csvLine(earlier).repeated(earlierRows)) > 0);
    }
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
    EXPECT_EQ(logRows().size(), static_cast<size_t>(1 + earlierRows)) << "no new row";
}

} // namespace
