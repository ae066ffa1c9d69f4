// A write stopped by a second Ctrl-C is recorded as interrupted, with the commands it had sent.
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/writable_record.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Runs a write in this process and, when the simulated logger receives the chosen command, raises
// two signals from its callback. The stored record must then be closed as interrupted, with that
// command as the last one it lists.
TEST(InterruptedChangeRecords, AWriteStoppedPartWayIsRecordedAsInterrupted) {
    for (const QString& stopAt : {QStringLiteral("SETTEMPPERIOD:"), QStringLiteral("SETPDFPWD:")}) {
        SCOPED_TRACE(stopAt.toStdString());
        SimulatorDesk desk;
        CliRunner cli(desk);
        QTemporaryDir folder;
        SimulatedLogger& logger = desk.plugHid();
        const QString path = folder.filePath("plan.ftpl");
        ASSERT_TRUE(saveTemplateFile(path, writableRecord(), cli.secrets()).ok());
        logger.whenReceived(stopAt, [] {
            std::raise(SIGINT);
            std::raise(SIGTERM);
        });

        // 130 is 128 plus 2, the number of SIGINT, the shell's convention for a Ctrl-C, although
        // SIGTERM is raised after it.
        EXPECT_EQ(cli.run({"write", path}).code, 130);

        const StoredRecords trail =
            storedRecords(cli.auditSources.environment, cli.auditSources.keyFolder);
        ASSERT_EQ(trail.records.size(), 1u);
        const AuditEnd& end = trail.records.front().closing->end;
        EXPECT_EQ(trail.records.front().endingText(), "interrupted");
        ASSERT_FALSE(end.commands.isEmpty());
        EXPECT_TRUE(end.commands.last().startsWith("AT+" + stopAt))
            << end.commands.last().toStdString();
        // In the second pass the last command is SETPDFPWD: itself, and the record may name it but
        // must not hold it with its value pw.
        EXPECT_NE(end.commands.last(), "AT+SETPDFPWD:pw");
    }
}

} // namespace
