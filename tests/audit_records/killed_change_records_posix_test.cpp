// kelvane-cli killed between the begin and the end of a change: its record stays begun, reads
// as "ended unknown", and the next start of the tool ends it so.
#include "secrets/secret_box.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/support/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/writable_record.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 120s;

TEST(KilledChangeRecords, AWriteKilledMidWayIsEndedUnknownAtTheNextStart) {
    QTemporaryDir folder;
    SecretBox secrets(folder.filePath("keys"));
    ASSERT_TRUE(saveTemplateFile(folder.filePath("plan.ftpl"), writableRecord(), secrets).ok());
    writeBytes(folder.filePath("pw.txt"), "pw\n");
    const QString store = folder.filePath("audit.sqlite");
    // The program's station key, in the data folder of the home CliProcess gives it.
    const QString keyFolder = folder.filePath("data/kelvane-config-tool");

    {
        CliProcess killed(folder.path());
        killed.start({"--simulate", "-v", "--audit-db", store, "write", "plan.ftpl",
                      "--pdf-password-file", "pw.txt"});
        ASSERT_TRUE(killed.waitForError("send: AT+SETHIGHTEMP:", kRunLimit));
        killed.send(SIGKILL);
        EXPECT_FALSE(killed.finish(kRunLimit).exited);
    }
    const StoredRecords left = storedRecords(store, keyFolder);
    ASSERT_EQ(left.records.size(), 1u);
    EXPECT_FALSE(left.records.front().closing.has_value()) << "begun, never ended";
    EXPECT_EQ(left.records.front().endingText(), "ended unknown");

    CliProcess next(folder.path());
    next.start({"--simulate", "--audit-db", store, "regenerate-pdf"});
    EXPECT_EQ(next.finish(kRunLimit).code, 0);

    const StoredRecords trail = storedRecords(store, keyFolder);
    ASSERT_EQ(trail.records.size(), 2u);
    EXPECT_TRUE(trail.records.front().closing.has_value()) << "ended by the next start";
    EXPECT_EQ(endingsOf(trail.records), QStringList({"ended unknown", "done"}));
    EXPECT_TRUE(trail.verified.ok());
}

} // namespace
