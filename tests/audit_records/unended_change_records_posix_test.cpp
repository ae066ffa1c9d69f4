// A record whose end cannot be written (the disk filled up in the middle of the write): the
// command says so, naming what the logger has taken, and the next start ends the record as
// "ended unknown".
#include "app/command_endings.h"
#include "cli/exit_codes.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/file_size_limit.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/writable_record.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(UnendedChangeRecords, TheCommandLineNamesWhatTheLoggerTookAndTheNextStartEndsTheRecord) {
    SimulatorDesk bench;
    CliRunner cli(bench);
    QTemporaryDir folder;
    SimulatedLogger& logger = bench.plugHid();
    const QString plan = folder.filePath("plan.ftpl");
    ASSERT_TRUE(saveTemplateFile(plan, writableRecord(), cli.secrets()).ok());
    std::unique_ptr<FileSizeLimit> diskFull;
    // The limit starts in the middle of the write: the record is already begun and earlier
    // settings are already taken, so what fails is the writing of the end. The handler fills a
    // variable of the test, which must outlive the run.
    logger.whenReceived("SETPDFPWD:",
                        [&diskFull] { diskFull = std::make_unique<FileSizeLimit>(1); });

    const CliRunner::Result result = cli.run({"write", plan});
    // Lifted before the second command, which has to write to the same store.
    diskFull.reset();

    EXPECT_EQ(result.code, ExitRecordNotEnded) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("could not be ended")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("the logger's settings are changed: "))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("recording interval")) << result.err.toStdString();
    // 600 seconds: the logger keeps the new interval although its record has no end.
    EXPECT_EQ(logger.state().intervalSeconds, 600);

    // Another command on purpose: the abandoned record is ended by the next start, not by a repeat
    // of the write.
    ASSERT_EQ(cli.run({"regenerate-pdf"}).code, 0);
    const StoredRecords trail =
        storedRecords(cli.auditSources.environment, cli.auditSources.keyFolder);
    // The abandoned record keeps its place before the new one, and ending it late leaves the chain
    // whole.
    EXPECT_EQ(endingsOf(trail.records), QStringList({"ended unknown", "done"}));
    EXPECT_TRUE(trail.verified.ok());
}

// Adds nothing to DeskTest; it gives the window's test a suite name of its own.
class UnendedWindowRecord : public DeskTest {};

TEST_F(UnendedWindowRecord, TheWindowShowsABoxAfterItsOwn) {
    WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
    std::unique_ptr<FileSizeLimit> diskFull;
    // The same moment as in the command line's test, here reached through the window's write.
    desk.logger.whenReceived("SETPDFPWD:",
                             [&diskFull] { diskFull = std::make_unique<FileSizeLimit>(1); });

    clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
    diskFull.reset();

    // The count is asserted first because both boxes are then read by index. The first reports the
    // write, which the logger did take; the second reports the record.
    ASSERT_EQ(desk.dialogs.boxes.size(), 2u);
    EXPECT_EQ(desk.dialogs.boxes[0].text, "Setup device OK.");
    EXPECT_EQ(desk.dialogs.boxes[1].kind, RecordingDialogs::Kind::Error);
    // The window names what was taken by the command sent, where the command line names the
    // setting in words.
    EXPECT_TRUE(desk.dialogs.boxes[1].text.contains("SETTEMPPERIOD:"))
        << desk.dialogs.boxes[1].text.toStdString();
    EXPECT_TRUE(desk.dialogs.boxes[1].text.contains(desk.windowTrail.storePath()))
        << desk.dialogs.boxes[1].text.toStdString();
}

} // namespace
