// The files both front ends read at their start (the settings file, the station key, the
// template password's key, an SQLite store) are looked at before they are opened: one that is a
// named pipe, a folder or a device is refused at once, by name, and never waited on. kelvane-cli
// exits 8 (2 for the template's key) having sent nothing; the window says so of the settings file
// in a box at its start and sends no change to a logger while it stands.
#include "app/command_endings.h"
#include "audit/station_key.h"
#include "settings/time_zone_table.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/cli_process.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/trace_and_secrets.h"
#include "tests/support/watched_fifo.h"
#include "tests/support/window_on_bench.h"
#include "tests/support/writable_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A settings path that is no regular file, made in `folder`: a named pipe (watched), a
// folder, or a link to a device.
struct OddSettings {
    // Doubles as the trace text of a failing pass and as the key by which OddSettingsFile chooses
    // what to make.
    const char* what;
    // The words a refusal must put right after the path, so the tests look for "<path> is a
    // folder, not a regular file" with a space between the two.
    const char* kindWords;
};

// A row added here needs a branch of its own in OddSettingsFile's constructor, where any text but
// the first two makes a link to a device.
const OddSettings oddSettings[] = {
    {"a named pipe", "is a named pipe, not a regular file"},
    {"a folder", "is a folder, not a regular file"},
    {"a device", "is a device, not a regular file"},
};

// Makes the odd thing when constructed and holds the watched pipe as long as it lives. The path
// must be free and its parent folder there, since neither a pipe nor a link replaces what stands
// at its path. A constructor returns nothing, so each test asserts made() before it relies on the
// file.
class OddSettingsFile {
  public:
    OddSettingsFile(const QString& path, const OddSettings& odd) : path_(path) {
        const QString what = QString::fromLatin1(odd.what);
        if (what == QLatin1String("a named pipe")) {
            fifo_ = std::make_unique<WatchedFifo>(path);
            made_ = fifo_->made();
        } else if (what == QLatin1String("a folder")) {
            made_ = QDir().mkpath(path);
        } else {
            // A link, because making a device node takes privileges a test seldom has. Looked at
            // through the link, the path is a character device.
            made_ = QFile::link(QStringLiteral("/dev/null"), path);
        }
    }
    bool made() const { return made_; }
    // Whether the pipe was opened to read; never for a folder or a device.
    bool openedToRead() const { return fifo_ && fifo_->openedToRead(); }

  private:
    QString path_;
    std::unique_ptr<WatchedFifo> fifo_;
    bool made_ = false;
};

// Both outputs go into one arg() call, so that a "%1" printed by the program stays as it is.
// Chained calls would fill such a mark in `out` with the text of `err`.
std::string shown(const CliRunner::Result& result) {
    return QStringLiteral("exit %1\nout: %2\nerr: %3")
        .arg(result.code)
        .arg(result.out, result.err)
        .toStdString();
}

TEST(StartFileKinds, KelvaneCliRefusesOneThatIsNoRegularFileAtOnceAndSendsNothing) {
    for (const OddSettings& odd : oddSettings) {
        SCOPED_TRACE(odd.what);
        SimulatorDesk bench;
        CliRunner runner(bench);
        SimulatedLogger& logger = bench.plugHid();
        const QString settings = QDir(runner.auditFolder()).filePath("odd-settings.ini");
        runner.auditSources.settingsFile = settings;
        const OddSettingsFile file(settings, odd);
        ASSERT_TRUE(file.made());
        SETTINGDATA record = writableRecord();
        // The record holds the zone as its index in tzShowValue(), so it is looked up by its text
        // here and follows a change in the table's order.
        record.timezone = static_cast<int>(tzShowValue().indexOf("+8:00"));
        const QString plan = QDir(runner.auditFolder()).filePath("plan.ftpl");
        ASSERT_TRUE(saveTemplateFile(plan, record, runner.secrets()).ok());
        // From here the logger's list holds only what the runs below send. It is not cleared
        // between them, so the one check after the loop covers all four commands.
        logger.clearReceivedCommands();

        // The commands that change a logger read the settings file for its reason rule, with a
        // store named or not; `audit` reads it for a store nobody else named (and an SQLite
        // store is never made by reading it).
        const QString store = runner.auditSources.environment;
        // The pipe, folder or link stays in place for all four runs, so each must refuse it anew.
        for (const QStringList& arguments :
             {QStringList{"audit", "list"}, QStringList{"mode2", "--yes"},
              QStringList{"write", plan}, QStringList{"--json", "audit", "verify"}}) {
            SCOPED_TRACE(arguments.join(' ').toStdString());
            // With the environment emptied, an `audit` run has only the settings file left to name
            // a store. contains() compares whole arguments, so a plan path with "audit" somewhere
            // in it does not count as the audit command.
            runner.auditSources.environment = arguments.contains("audit") ? QString() : store;
            const CliRunner::Result result = runner.run(arguments);
            EXPECT_EQ(result.code, 8) << shown(result);
            EXPECT_TRUE(result.err.contains(QStringLiteral("the settings file %1 %2")
                                                .arg(settings, QString::fromLatin1(odd.kindWords))))
                << shown(result);
            // With --json the refusal is expected twice: as words in `err`, checked above for
            // every run, and as an error object in `out`.
            if (arguments.contains("--json")) {
                const QJsonObject error =
                    QJsonDocument::fromJson(result.out.toUtf8()).object()["error"].toObject();
                EXPECT_EQ(error["exitCode"].toInt(), 8) << shown(result);
                EXPECT_EQ(error["kind"].toString(), "audit") << shown(result);
            }
        }
        EXPECT_FALSE(sentAnyChange(logger));
        // `store` was copied before the loop, since the loop overwrites the environment setting it
        // came from.
        EXPECT_FALSE(QFile::exists(store)) << "no store was made";
        // Opening a pipe to read blocks until somebody opens it to write, and nobody does here.
        // That it was never opened is what shows the refusal did not depend on a writer.
        EXPECT_FALSE(file.openedToRead());
    }
}

// Runs six cases, each of the three kinds in place of each of the two keys, on a fresh bench every
// time so that no key carries over.
TEST(StartFileKinds, KelvaneCliRefusesAKeyFileThatIsNoRegularFileAtOnce) {
    for (const OddSettings& odd : oddSettings) {
        for (const bool stationKey : {true, false}) {
            SCOPED_TRACE(std::string(odd.what) + (stationKey ? ", station key" : ", template key"));
            SimulatorDesk bench;
            CliRunner runner(bench);
            SimulatedLogger& logger = bench.plugHid();
            SETTINGDATA record = writableRecord();
            record.timezone = static_cast<int>(tzShowValue().indexOf("+8:00"));
            const QString plan = QDir(runner.auditFolder()).filePath("plan.ftpl");
            // Saved while the template's key can still be a regular file; the odd one takes its
            // place only afterwards.
            ASSERT_TRUE(saveTemplateFile(plan, record, runner.secrets()).ok());
            const QString key = stationKey ? StationKey::fileIn(runner.auditSources.keyFolder)
                                           : runner.secrets().keyFilePath();
            // Saving the template may have left a regular file at this path, and a pipe or a link
            // cannot be made over it. The result is not looked at, because a key that was never
            // made is just as good.
            QFile::remove(key);
            // The key's folder may not exist yet, and making a pipe or a link does not create it.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(key).path()));
            const OddSettingsFile file(key, odd);
            ASSERT_TRUE(file.made());
            logger.clearReceivedCommands();

            const CliRunner::Result result = runner.run({"write", plan});

            EXPECT_EQ(result.code, stationKey ? 8 : 2) << shown(result);
            EXPECT_TRUE(result.err.contains(
                QStringLiteral("%1 %2").arg(key, QString::fromLatin1(odd.kindWords))))
                << shown(result);
            EXPECT_FALSE(sentAnyChange(logger));
            EXPECT_FALSE(file.openedToRead());
        }
    }
}

// Here the odd file is the store itself, named by --audit-db, and one command that reads the trail
// and one that changes a logger must both refuse it.
TEST(StartFileKinds, AnSQLiteStoreThatIsNoRegularFileIsRefusedBeforeItIsOpened) {
    for (const OddSettings& odd : oddSettings) {
        SCOPED_TRACE(odd.what);
        SimulatorDesk bench;
        CliRunner runner(bench);
        SimulatedLogger& logger = bench.plugHid();
        const QString store = QDir(runner.auditFolder()).filePath("odd-store.sqlite");
        const OddSettingsFile file(store, odd);
        ASSERT_TRUE(file.made());
        for (const QStringList& arguments :
             {QStringList{"audit", "list"}, QStringList{"mode2", "--yes"}}) {
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const CliRunner::Result result =
                runner.run(arguments + QStringList{"--audit-db", store});
            EXPECT_EQ(result.code, 8) << shown(result);
            EXPECT_TRUE(result.err.contains(QStringLiteral("%1 cannot be opened: it %2")
                                                .arg(store, QString::fromLatin1(odd.kindWords))))
                << shown(result);
        }
        EXPECT_FALSE(sentAnyChange(logger));
        // SQLite names its write-ahead log by adding "-wal" to the store's path. The store's own
        // path exists in this test, so only a file beside it could show that SQLite had been at
        // work there.
        EXPECT_FALSE(QFile::exists(store + "-wal")) << "no journal beside it";
    }
}

TEST(StartFileKinds, KelvaneCliTakesTheStoreOfTheCommandLineWithoutReadingTheSettingsFile) {
    // `audit` reads the settings file only for a store nobody else named.
    SimulatorDesk bench;
    CliRunner runner(bench);
    const QString settings = QDir(runner.auditFolder()).filePath("odd-settings.ini");
    runner.auditSources.settingsFile = settings;
    const WatchedFifo fifo(settings);
    ASSERT_TRUE(fifo.made());
    // Nothing makes this file, so the run has to fail on the store. Exit code 8 would be the same
    // for a refused settings file, which is why the checks below ask which of the two paths the
    // error names.
    const QString missing = QDir(runner.auditFolder()).filePath("other.sqlite");

    const CliRunner::Result result = runner.run({"audit", "list", "--audit-db", missing});

    EXPECT_EQ(result.code, 8) << shown(result);
    EXPECT_TRUE(result.err.contains(missing)) << shown(result);
    EXPECT_FALSE(result.err.contains(settings)) << shown(result);
    EXPECT_FALSE(fifo.openedToRead());
}

TEST(StartFileKinds, TheProgramRefusesANamedPipeAtTheUsersOwnSettingsPlace) {
    // The program as a user starts it, its settings file at its own place under a home of the
    // test's: each run ends at once instead of waiting for a writer.
    QTemporaryDir home;
    const QString folder = home.filePath("config/kelvane-config-tool");
    ASSERT_TRUE(QDir().mkpath(folder));
    // No settings path is passed to the runs, so the message naming this pipe also proves that the
    // program looked in this place.
    const WatchedFifo fifo(folder + "/settings.ini");
    ASSERT_TRUE(fifo.made());
    for (const QStringList& arguments :
         {QStringList{"--simulate", "mode2", "--yes"}, QStringList{"audit", "list"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        CliProcess cli(home.path());
        cli.start(arguments);
        const CliProcess::Ending ending = cli.finish(std::chrono::seconds(30));
        // Comes before the exit code, which means nothing for a run still waiting on the pipe when
        // the 30 s are over.
        ASSERT_TRUE(ending.exited) << ending.err.toStdString();
        EXPECT_EQ(ending.code, 8) << ending.err.toStdString();
        EXPECT_TRUE(ending.err.contains(fifo.path() + " is a named pipe, not a regular file"))
            << ending.err.toStdString();
    }
    EXPECT_FALSE(fifo.openedToRead());
}

// Sets an environment variable for the test's while, and puts it back.
class ScopedVariable {
  public:
    // The old state is read in the initialiser list, before the body overwrites it. Only the
    // pointer to the name is kept, so the name must outlive the object, as a string literal does.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was set but empty is put back as empty, and one that was not set is removed;
    // old_ alone could not tell the two apart.
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, perhaps over a newer one.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The protected base gives the test bodies `capture` and `secrets`, from which the window is
// built.
class WindowSettingsFile : public ::testing::Test, protected TraceAndSecrets {};

TEST_F(WindowSettingsFile, TheWindowStartsWithABoxThatNamesItAndSendsNoChange) {
    for (const OddSettings& odd : oddSettings) {
        SCOPED_TRACE(odd.what);
        QTemporaryDir config;
        // Must be set before ofThisUser() looks for the settings file. Declared after `config`, it
        // is put back before that folder is deleted at the end of each pass.
        const ScopedVariable xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        ASSERT_TRUE(QDir().mkpath(config.filePath("kelvane-config-tool")));
        const QString settings = config.filePath("kelvane-config-tool/settings.ini");
        const OddSettingsFile file(settings, odd);
        ASSERT_TRUE(file.made());

        const WindowAudit atStart = WindowAudit::ofThisUser();
        EXPECT_TRUE(atStart.settingsRefusal.contains(
            QStringLiteral("%1 %2").arg(settings, QString::fromLatin1(odd.kindWords))))
            << atStart.settingsRefusal.toStdString();

        WindowOnBench desk(capture.trace, secrets);
        // The bench has an audit setup of its own, so the refusal found above is handed to it, and
        // before startUp(), which is to show it.
        desk.windowTrail.audit.settingsRefusal = atStart.settingsRefusal;
        SimulatedLogger& logger = desk.bench.plugHid();
        desk.startUp();
        // An assertion that ends the test, as the lines below index the box.
        ASSERT_EQ(desk.dialogs.boxes.size(), 1u);
        EXPECT_EQ(desk.dialogs.boxes[0].kind, RecordingDialogs::Kind::Error);
        EXPECT_TRUE(desk.dialogs.boxes[0].text.contains(settings))
            << desk.dialogs.boxes[0].text.toStdString();
        EXPECT_TRUE(desk.dialogs.boxes[0].text.contains("no change to a logger"))
            << desk.dialogs.boxes[0].text.toStdString();

        desk.window.control<QLineEdit>(u"recIntervalEntry").setText("10");
        desk.window.control<QLineEdit>(u"startDelayEntry").setText("30");
        desk.window.control<QLineEdit>(u"h1Entry").setText("25");
        desk.window.control<QLineEdit>(u"l1Entry").setText("-5");
        desk.deviceMode = "QV";
        // Drops what the start itself sent, so that only the save is judged.
        logger.clearReceivedCommands();
        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);

        EXPECT_FALSE(sentAnyChange(logger));
        ASSERT_EQ(desk.dialogs.boxes.size(), 2u);
        // The text is built with an empty reason and trimmed, which leaves just the fixed opening
        // that any reason would follow.
        EXPECT_TRUE(desk.dialogs.boxes[1].text.startsWith(notRecordedText(QString()).trimmed()))
            << desk.dialogs.boxes[1].text.toStdString();
        EXPECT_TRUE(desk.dialogs.boxes[1].text.contains(settings))
            << desk.dialogs.boxes[1].text.toStdString();
        EXPECT_FALSE(QFile::exists(desk.windowTrail.storePath())) << "no store was made";
        EXPECT_FALSE(file.openedToRead());
    }
}

// The counterpart of the refusals: a regular file at the same place is still read, and both its
// values arrive.
TEST_F(WindowSettingsFile, ARegularOneStillGivesTheStoreAndTheReasonRule) {
    QTemporaryDir config;
    const ScopedVariable xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Keeps a store named in the tester's own environment from standing in for the one in the
    // file.
    const ScopedVariable noEnvironment("KELVANE_AUDIT_DB", QByteArray());
    ASSERT_TRUE(QDir().mkpath(config.filePath("kelvane-config-tool")));
    QFile file(config.filePath("kelvane-config-tool/settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[audit]\ndatabase=/srv/audit.sqlite\nrequireReason=true\n");
    // Writes out the buffered text, which ofThisUser() might otherwise not find in the file.
    file.close();

    const WindowAudit atStart = WindowAudit::ofThisUser();

    EXPECT_EQ(atStart.settingsRefusal, QString());
    EXPECT_EQ(atStart.store, "/srv/audit.sqlite");
    EXPECT_TRUE(atStart.requireReason);
}

} // namespace
