// The first start of a version that keeps every file of a user's in one data folder, on the
// layout of Windows: the station key, the template password's key, the audit trail and the
// settings file that an earlier version kept in another folder move into the data folder, keep
// working there (the trail verifies and its chain goes on under the same key, a template saved
// before opens, the settings are read), and each front end says once what moved.
#include "app/data_folder_notice.h"
#include "audit/station_key.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/writable_record.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A command line whose data folder is its runner's own folder, every file of the audit trail
// in it: as the default store, settings file and key folder are all the user's data folder.
void keepEverythingIn(CliRunner& runner) {
    const QDir folder(runner.auditFolder());
    runner.auditSources = {folder.filePath(QStringLiteral("audit.sqlite")),
                           folder.filePath(QStringLiteral("settings.ini")), folder.path()};
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

TEST(DataFolderUpgrade, TheMovedFilesKeepWorkingAndTheCommandLineSaysOnceWhatMoved) {
    SimulatorDesk bench;
    LoggerState state;
    state.deviceId = QStringLiteral("QV0001");
    bench.plugHid(kFirstHidPair, state);
    QTemporaryDir work;
    const QString plan = work.filePath(QStringLiteral("plan.ftpl"));

    // The earlier version, its files in its own folder.
    CliRunner earlier(bench);
    keepEverythingIn(earlier);
    SETTINGDATA record = writableRecord();
    record.pdfPassword = QStringLiteral("s3cret-pw");
    ASSERT_TRUE(saveTemplateFile(plan, record, earlier.secrets()).ok());
    const CliRunner::Result written = earlier.run({"write", plan});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    writeAuditSettings(earlier.auditSources.settingsFile, QStringLiteral("requireReason=true"));
    const QString keyFingerprint = StationKey::loadOrCreate(earlier.auditFolder())->fingerprint();
    QStringList kept = QDir(earlier.auditFolder()).entryList(QDir::Files, QDir::Name);
    // The station key, the trail and the settings on both systems; the template password's
    // key on Linux, where it is a file.
    for (const char* name : {"audit-station.key", "audit.sqlite", "settings.ini"}) {
        EXPECT_TRUE(kept.contains(QString::fromLatin1(name))) << kept.join(' ').toStdString();
    }

    // The new version's first start.
    CliRunner upgraded(bench);
    keepEverythingIn(upgraded);
    upgraded.dataFolders = {upgraded.auditFolder(), {earlier.auditFolder()}};
    const CliRunner::Result verified = upgraded.run({"audit", "verify"});
    EXPECT_EQ(verified.code, 0) << verified.err.toStdString();
    EXPECT_EQ(verified.err,
              QStringLiteral("kelvane-cli: The tool keeps your files in %1 now: %2 moved there "
                             "from %3.\n")
                  .arg(native(upgraded.auditFolder()), kept.join(QStringLiteral(", ")),
                       native(earlier.auditFolder())));
    EXPECT_TRUE(verified.out.contains(QStringLiteral("1 record: every record holds")))
        << verified.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(earlier.auditFolder()));

    // The settings are read where they went: a reason is required.
    const CliRunner::Result unreasoned = upgraded.run({"write", plan});
    EXPECT_EQ(unreasoned.code, 1);
    EXPECT_TRUE(unreasoned.err.contains("--reason TEXT")) << unreasoned.err.toStdString();
    EXPECT_FALSE(unreasoned.err.contains("moved")) << "said once: " << unreasoned.err.toStdString();
    // The template saved before opens: its password was protected for this user, wherever its
    // key now lies.
    const CliRunner::Result rewritten = upgraded.run({"write", plan, "--reason", "upgrade"});
    EXPECT_EQ(rewritten.code, 0) << rewritten.err.toStdString();
    EXPECT_EQ(rewritten.err, QString());

    // The trail verifies, one chain under the key made before the move.
    const StoredRecords trail =
        storedRecords(upgraded.auditSources.environment, upgraded.auditFolder());
    EXPECT_TRUE(trail.verified.ok());
    const auto chains = recordsByChain(trail.records);
    ASSERT_EQ(chains.size(), 1U);
    EXPECT_EQ(chains.begin()->first, keyFingerprint);
    EXPECT_EQ(chains.begin()->second.size(), 2U);
    EXPECT_EQ(StationKey::loadOrCreate(upgraded.auditFolder())->fingerprint(), keyFingerprint);
}

// The window says in one box, in its language, what moved; a file that could not move is
// said in an error box; a start with nothing to move shows no box.
TEST(DataFolderUpgrade, TheWindowSaysInABoxWhatMovedAndWhatStayed) {
    QTemporaryDir localAppData;
    const QString earlier = localAppData.filePath(QStringLiteral("kelvane-config-tool"));
    const QString current = localAppData.filePath(QStringLiteral("Kelvane"));
    ASSERT_TRUE(QDir().mkpath(earlier));
    ASSERT_TRUE(StationKey::loadOrCreate(earlier));

    RecordingDialogs dialogs;
    sayDataFolderMoves(dialogs, moveEarlierDataFiles({earlier}, current));

    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Info);
    EXPECT_EQ(dialogs.boxes[0].title, dataFolderNoticeTitle());
    EXPECT_EQ(dialogs.boxes[0].text,
              QStringLiteral("The tool keeps your files in %1 now: audit-station.key moved there "
                             "from %2.")
                  .arg(native(current), native(earlier)));
    EXPECT_TRUE(QFileInfo::exists(StationKey::fileIn(current)));

    dialogs.boxes.clear();
    sayDataFolderMoves(dialogs, moveEarlierDataFiles({earlier}, current));
    EXPECT_TRUE(dialogs.boxes.empty());

    // A key left in the earlier folder where the data folder cannot be made.
    const QString blocked = localAppData.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(earlier));
    ASSERT_TRUE(StationKey::loadOrCreate(earlier));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    sayDataFolderMoves(dialogs, moveEarlierDataFiles({earlier}, blocked));
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(
        QStringLiteral("audit-station.key could not be moved and stays in %1")
            .arg(native(earlier))))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(StationKey::fileIn(earlier)));
}

} // namespace
