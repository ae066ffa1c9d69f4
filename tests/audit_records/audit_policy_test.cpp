// The machine's audit policy holds against the user who runs the tool: where it names the store,
// every change to a logger is recorded there and one named elsewhere (--audit-db,
// KELVANE_AUDIT_DB, the settings file) is refused before anything is sent, though it may still
// be read; its requireReason holds whatever the settings file says; a store that keeps nothing
// takes no change, with or without a policy; a section or key that nothing reads is named in a
// warning. Each way round the rule is tried through both front ends.
#include "app/audit/window_store.h"
#include "app/command_endings.h"
#include "audit/audit_policy.h"
#include "settings/time_zone_table.h"
#include "templates/template_file.h"
#include "tests/audit_records/stored_records.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/click_and_wait.h"
#include "tests/support/logger_desk.h"
#include "tests/support/writable_record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Truncates, so each call replaces the whole file. The ASSERT ends only this helper and not its
// caller; it can stand here because the function returns void, which a fixture's constructor could
// not offer it.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Sets an environment variable for the test's while, and puts it back.
class ScopedVariable {
  public:
    // The old value is read while the members are built, before the body overwrites it. had_ is
    // kept apart from old_ because qgetenv() gives an empty array both for an unset variable and
    // for one set to nothing. Only the pointer of `name` is kept, so the string must outlive this
    // object, as a literal does.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            // A variable that was not there before is removed rather than left set to an empty
            // value, which other code could tell from an unset one.
            qunsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, perhaps after someone else had set the
    // variable anew.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A way round the policy: what the user names and writes in their own settings file, with what
// the tool must do then. `settings` is the settings file's text; `store` what --audit-db or
// KELVANE_AUDIT_DB name ("OTHER" for a store of the user's own beside the policy's).
struct Evasion {
    // Both front ends share these rows but read exitCode differently: kelvane-cli must return it,
    // while the window takes 0 and 1 as "the change is made" and 8 as "refused".
    const char* what;
    const char* option;      // --audit-db's value, or nullptr
    const char* environment; // KELVANE_AUDIT_DB's value, or nullptr
    const char* settings;    // the settings file's text
    bool reasonGiven;
    // 8 means the store was refused, 1 that the reason was missing, 0 that the change was made and
    // recorded in the policy's store.
    int exitCode;           // kelvane-cli's
    // Rows that end in 0 may have a text here too: it is then a warning beside a change that went
    // through.
    const char* errorNames; // a part of what standard error says ("POLICY": the policy file)
};

// The order matters to nobody's result, since each check compares with the count taken just before
// it. In the two misspelt rows the wrong name has no effect: database=OTHER under [Audit] moves no
// record, and requireReasons=false lifts no rule, so both end in 0 with a warning.
const Evasion evasions[] = {
    {"--audit-db elsewhere", "OTHER", nullptr, "", true, 8, "POLICY"},
    {"KELVANE_AUDIT_DB elsewhere", nullptr, "OTHER", "", true, 8, "POLICY"},
    {"the settings file's database elsewhere", nullptr, nullptr, "[audit]\ndatabase=OTHER\n", true,
     8, "POLICY"},
    {"requireReason=false in the settings file", nullptr, nullptr, "[audit]\nrequireReason=false\n",
     false, 1, "POLICY asks for a reason"},
    {"the settings in a section spelt [Audit]", nullptr, nullptr,
     "[Audit]\ndatabase=OTHER\nrequireReason=false\n", true, 0, "the section [Audit] is unknown"},
    {"a misspelt key", nullptr, nullptr, "[audit]\nrequireReasons=false\n", true, 0,
     "the key requireReasons in [audit] is unknown"},
    {"--audit-db :memory:", ":memory:", nullptr, "", true, 8, "keeps nothing"},
    {"KELVANE_AUDIT_DB=file::memory:", nullptr, "file::memory:", "", true, 8, "keeps nothing"},
    {"the settings file's database ?mode=memory", nullptr, nullptr,
     "[audit]\ndatabase=\"file:audit?mode=memory&cache=shared\"\n", true, 8, "keeps nothing"},
    {"the policy's own store named", "POLICYSTORE", nullptr, "", true, 0, ""},
};

// POLICYSTORE must be replaced before POLICY, which is its beginning: the other way round
// "POLICYSTORE" would become the policy file's path followed by "STORE". With the paths of a
// fixture, "POLICY asks for a reason" becomes "<folder>/policy.ini asks for a reason".
QString filled(QString text, const QString& other, const QString& policyStore,
               const QString& policyFile) {
    return text.replace(QLatin1String("POLICYSTORE"), policyStore)
        .replace(QLatin1String("POLICY"), policyFile)
        .replace(QLatin1String("OTHER"), other);
}

// The constructor writes the policy, but the tool knows nothing of it until a test sets
// cli.auditSources.policyFile. That lets a test make records first as on a machine without a
// policy.
class AuditPolicyRules : public ::testing::Test {
  protected:
    AuditPolicyRules() {
        writeFile(policyFile, QStringLiteral("[audit]\ndatabase=%1\nrequireReason=true\n"
                                             "clockRule=refuse\n")
                                  .arg(policyStore));
    }

    // Writes the template file that the write commands send and returns its path. The time zone is
    // looked up by its shown text, because the record holds a number and not the text. EXPECT is
    // used since ASSERT cannot stand in a function that returns a value.
    QString plan() {
        SETTINGDATA record = writableRecord();
        record.timezone = static_cast<int>(tzShowValue().indexOf("+8:00"));
        const QString path = folder.filePath("plan.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, cli.secrets()).ok());
        return path;
    }

    // A store that does not exist yet counts as 0 records and is not opened, so a count can be
    // taken before the first change has made the file.
    size_t recordsIn(const QString& store) const {
        return QFile::exists(store)
                   ? storedRecords(store, cli.auditSources.keyFolder).records.size()
                   : 0;
    }

    // The members are built in this order: cli needs bench, and the three paths need folder.
    // Moving a path above folder would use the folder before it exists.
    SimulatorDesk bench;
    CliRunner cli{bench};
    QTemporaryDir folder;
    const QString policyFile = folder.filePath("policy.ini");
    const QString policyStore = folder.filePath("site-audit.sqlite");
    const QString otherStore = folder.filePath("private.sqlite");
};

// Output and errors go in with one arg() call, which fills both places in a single pass. With two
// calls, a "%3" within the tool's output would itself be replaced by the error text.
std::string shown(const CliRunner::Result& result) {
    return QStringLiteral("exit %1\nout: %2\nerr: %3")
        .arg(result.code)
        .arg(result.out, result.err)
        .toStdString();
}

// All rows run against one policy store, which grows as they go: the first four leave it at 0, the
// two misspelt rows bring it to 1 and 2, the three in-memory rows leave it at 2 and the last row
// makes it 3.
TEST_F(AuditPolicyRules, KelvaneCliRecordsEveryChangeWhereThePolicySays) {
    SimulatedLogger& logger = bench.plugHid();
    const QString planPath = plan();
    cli.auditSources.policyFile = policyFile;
    for (const Evasion& evasion : evasions) {
        SCOPED_TRACE(evasion.what);
        const auto fill = [&](const char* text) {
            return filled(QString::fromUtf8(text), otherStore, policyStore, policyFile);
        };
        // Settings and environment are both set anew for each row, to nothing where the row names
        // nothing, so that no row inherits the store named by the one before.
        writeFile(cli.auditSources.settingsFile, fill(evasion.settings));
        cli.auditSources.environment = evasion.environment ? fill(evasion.environment) : QString();
        QStringList arguments;
        if (evasion.option) {
            arguments << "--audit-db" << fill(evasion.option);
        }
        arguments << "write" << planPath;
        if (evasion.reasonGiven) {
            arguments << "--reason"
                      << "calibration";
        }
        const size_t before = recordsIn(policyStore);
        // Cleared just before the run, so that sentAnyChange() judges this row's commands and not
        // those of an earlier row that was allowed.
        logger.clearReceivedCommands();

        const CliRunner::Result result = cli.run(arguments);

        EXPECT_EQ(result.code, evasion.exitCode) << shown(result);
        EXPECT_TRUE(result.err.contains(fill(evasion.errorNames))) << shown(result);
        // Sending and recording go together: with exit 0 the logger gets a change and the store
        // one more record, with 1 or 8 neither happens.
        EXPECT_EQ(sentAnyChange(logger), evasion.exitCode == 0);
        EXPECT_EQ(recordsIn(policyStore), before + (evasion.exitCode == 0 ? 1 : 0));
        EXPECT_FALSE(QFile::exists(otherStore)) << "nothing was recorded elsewhere";
    }
}

TEST_F(AuditPolicyRules, EveryCommandThatChangesALoggerIsHeldToThePolicysStore) {
    bench.plugHid();
    SimulatedLogger& second = bench.plugHid();
    const QString planPath = plan();
    cli.auditSources.policyFile = policyFile;
    // Only the environment names the other store here, so one setting must stop all six commands
    // below.
    cli.auditSources.environment = otherStore;
    for (const QStringList& command :
         {QStringList{"write", planPath, "--device", "sim-hid-0"},
          QStringList{"write", planPath, "--all"},
          QStringList{"provision", planPath, "--log", folder.filePath("runs.csv"), "--count", "1"},
          QStringList{"restore", "--yes", "--device", "sim-hid-0"},
          QStringList{"mode2", "--yes", "--device", "sim-hid-0"},
          QStringList{"regenerate-pdf", "--device", "sim-hid-0"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        second.clearReceivedCommands();
        // Every command gets a reason, so that a refusal can come only from the store and not from
        // the policy's requireReason. The list is copied because the loop's own is const.
        const CliRunner::Result result = cli.run(QStringList(command) << "--reason"
                                                                      << "audit");
        EXPECT_EQ(result.code, 8) << shown(result);
        EXPECT_TRUE(result.err.contains(policyFile)) << shown(result);
        EXPECT_TRUE(result.err.contains("nothing was sent")) << shown(result);
        EXPECT_FALSE(sentAnyChange(second));
    }
    EXPECT_FALSE(QFile::exists(otherStore));
    // The policy's store is not made either: a refused command leaves no record of itself behind.
    EXPECT_FALSE(QFile::exists(policyStore));
}

TEST_F(AuditPolicyRules, AnotherStoreMayStillBeReadAndThePolicysIsReadByDefault) {
    bench.plugHid();
    const QString planPath = plan();
    // A record in the user's own store, made before the policy came.
    cli.auditSources.environment = otherStore;
    // Works without --reason only because the policy is not set yet. Once it is, the same command
    // would be refused for its store.
    ASSERT_EQ(cli.run({"write", planPath}).code, 0);
    cli.auditSources.policyFile = policyFile;
    cli.auditSources.environment.clear();
    ASSERT_EQ(cli.run({"write", planPath, "--reason", "weekly check"}).code, 0);

    const CliRunner::Result own = cli.run({"--audit-db", otherStore, "audit", "list"});
    const CliRunner::Result site = cli.run({"audit", "list"});
    const CliRunner::Result verified = cli.run({"--audit-db", otherStore, "audit", "verify"});

    EXPECT_EQ(own.code, 0) << shown(own);
    // The list prints one line for each record, so one line break means one record. Had both
    // writes gone to the same store, one list would show two.
    EXPECT_EQ(own.out.count(QLatin1Char('\n')), 1) << shown(own);
    EXPECT_EQ(site.code, 0) << shown(site);
    EXPECT_EQ(site.out.count(QLatin1Char('\n')), 1) << shown(site);
    EXPECT_EQ(verified.code, 0) << shown(verified);
    EXPECT_EQ(storedRecords(policyStore, cli.auditSources.keyFolder).records.front().entry.reason,
              "weekly check");
}

TEST_F(AuditPolicyRules, XdgConfigHomeElsewhereDropsNoPolicy) {
    bench.plugHid();
    const QString planPath = plan();
    cli.auditSources.policyFile = policyFile;
    cli.auditSources.settingsFile.clear(); // the user's own, under XDG_CONFIG_HOME
    cli.auditSources.environment.clear();
    // Names a folder that was never made, so no settings are found there and requireReason can
    // come only from the policy.
    const ScopedVariable xdg("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath("none")));

    const CliRunner::Result refused = cli.run({"write", planPath});
    const CliRunner::Result written = cli.run({"write", planPath, "--reason", "r"});

    EXPECT_EQ(refused.code, 1) << shown(refused);
    EXPECT_TRUE(refused.err.contains(policyFile + " asks for a reason")) << shown(refused);
    EXPECT_EQ(written.code, 0) << shown(written);
    // Exactly one: the write refused for want of a reason left no record.
    EXPECT_EQ(recordsIn(policyStore), 1u);
}

TEST_F(AuditPolicyRules, APolicyThatCannotBeReadIsRefusedAndNamed) {
    bench.plugHid();
    const QString planPath = plan();
    cli.auditSources.policyFile = policyFile;
    // std::pair deduces plain pointers from the literals, so texts of different lengths still make
    // one list type. Each text replaces the fixture's good policy, and standard error must name
    // both the policy file and what is wrong in it.
    for (const auto& [text, names] :
         {std::pair{"[audit]\nclockRule=sometimes\n", "sets clockRule to \"sometimes\""},
          std::pair{"[audit]\ndatabase=postgresql://station@\n", "names no audit store"},
          std::pair{"[audit]\nrequireReason=true\n[audit-extra]\nx=1\n",
                    "the section [audit-extra] is unknown"}}) {
        SCOPED_TRACE(text);
        writeFile(policyFile, QString::fromUtf8(text));
        const CliRunner::Result result = cli.run({"write", planPath, "--reason", "r"});
        EXPECT_TRUE(result.err.contains(policyFile)) << shown(result);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(names))) << shown(result);
    }
}

TEST(AuditPolicyFile, ItsPathIsTheMachinesOwnAndTheClockRuleIsTheStricter) {
#ifdef _WIN32
    // Only the end is compared, as the folder before it depends on the machine.
    EXPECT_TRUE(machinePolicyFile().endsWith("/Kelvane/policy.ini"))
        << machinePolicyFile().toStdString();
#else
    EXPECT_EQ(machinePolicyFile(), "/etc/kelvane-config-tool/policy.ini");
    {
        const ScopedVariable xdg("XDG_CONFIG_HOME", "/tmp/elsewhere");
        EXPECT_EQ(machinePolicyFile(), "/etc/kelvane-config-tool/policy.ini");
    }
#endif
    AuditPolicy policy;
    AuditSettings settings;
    // The settings file can tighten the rule but not loosen it: Refuse on either side gives
    // Refuse, and with neither side set the rule is Warn.
    for (const auto& [fromPolicy, fromSettings, held] :
         {std::tuple{std::optional<ClockRule>(), std::optional<ClockRule>(), ClockRule::Warn},
          std::tuple{std::optional(ClockRule::Refuse), std::optional(ClockRule::Warn),
                     ClockRule::Refuse},
          std::tuple{std::optional(ClockRule::Warn), std::optional(ClockRule::Refuse),
                     ClockRule::Refuse}}) {
        policy.rules.clockRule = fromPolicy;
        settings.clockRule = fromSettings;
        EXPECT_EQ(clockRule(policy, settings), held);
    }
}

// The window, over the same ways round the policy.
class WindowAuditPolicy : public DeskTest {
  protected:
    // The settings file is not written here, so a test that does not write it runs with none.
    WindowAuditPolicy() {
        writeFile(policyFile,
                  QStringLiteral("[audit]\ndatabase=%1\nrequireReason=true\n").arg(policyStore));
    }

    QTemporaryDir folder;
    const QString policyFile = folder.filePath("policy.ini");
    const QString policyStore = folder.filePath("site-audit.sqlite");
    const QString otherStore = folder.filePath("private.sqlite");
    const QString settingsFile = folder.filePath("settings.ini");
};

TEST_F(WindowAuditPolicy, SaveToDeviceAndMaintenanceRecordWhereThePolicySays) {
    for (const Evasion& evasion : evasions) {
        if (evasion.option != nullptr) {
            continue; // the window has no command line
        }
        SCOPED_TRACE(evasion.what);
        const auto fill = [&](const char* text) {
            return filled(QString::fromUtf8(text), otherStore, policyStore, policyFile);
        };
        writeFile(settingsFile, fill(evasion.settings));
        WritableDesk desk(DeskLink::Hid, capture.trace, secrets);
        const QString keyFolder = desk.windowTrail.audit.keyFolder;
        // fromFiles() gives a whole new WindowAudit, which would drop the desk's own key folder.
        // It is therefore saved above and put back below, so that the records are written and read
        // with the same keys.
        desk.windowTrail.audit = WindowAudit::fromFiles(
            policyFile, settingsFile, evasion.environment ? fill(evasion.environment) : QString());
        desk.windowTrail.audit.keyFolder = keyFolder;
        EXPECT_TRUE(desk.windowTrail.audit.requireReason);
        // Only the rows that end in 0 have their text among the warnings. For the others the text
        // belongs to a refusal, and must not turn up here as a mere warning.
        EXPECT_EQ(desk.windowTrail.audit.warnings.join('\n').contains(fill(evasion.errorNames)),
                  evasion.exitCode == 0)
            << desk.windowTrail.audit.warnings.join('\n').toStdString();
        const size_t before =
            QFile::exists(policyStore) ? storedRecords(policyStore, keyFolder).records.size() : 0;
        desk.dialogs.boxes.clear();
        // Two answers for the two changes below, since the policy asks for a reason whatever the
        // settings file says.
        desk.dialogs.textAnswers = {QStringLiteral("calibration"), QStringLiteral("new report")};
        desk.logger.clearReceivedCommands();

        clickAndWait(desk.window, &MainDlg::saveDeviceSetting);
        clickAndWait(desk.window, &MainDlg::regeneratePDF);

        // Exit 1 counts as allowed here: kelvane-cli stops for want of a reason, but the window
        // asks for one and is given it. Each allowed row adds two records, one for each click, so
        // the store goes from 0 to 2, 4 and 6.
        const bool allowed = evasion.exitCode == 0 || evasion.exitCode == 1;
        EXPECT_EQ(sentAnyChange(desk.logger), allowed);
        EXPECT_FALSE(QFile::exists(otherStore));
        if (allowed) {
            EXPECT_EQ(storedRecords(policyStore, keyFolder).records.size(), before + 2);
            continue;
        }
        QStringList errors;
        for (const RecordingDialogs::Box& box : desk.dialogs.boxes) {
            if (box.kind == RecordingDialogs::Kind::Error) {
                errors.append(box.text);
            }
        }
        // Each of the two clicks must bring its own error, so neither change fails silently.
        ASSERT_EQ(errors.size(), 2) << desk.boxTexts().join("\n---\n").toStdString();
        for (const QString& text : errors) {
            // With an empty detail, notRecordedText() gives just the fixed words; trimming takes
            // off any space left at their end, so that they can be compared with the start of the
            // full message.
            EXPECT_TRUE(text.startsWith(notRecordedText(QString()).trimmed()))
                << text.toStdString();
            EXPECT_TRUE(text.contains(fill(evasion.errorNames))) << text.toStdString();
        }
    }
}

TEST_F(WindowAuditPolicy, TheTrailDialogMayReadAnotherStoreAndReadsThePolicysByDefault) {
    const WindowAudit named = WindowAudit::fromFiles(policyFile, settingsFile, otherStore);
    const WindowAudit unnamed = WindowAudit::fromFiles(policyFile, settingsFile, QString());

    const AuditOutcome<StoreLocation> read = windowStoreLocation(named);
    const AuditOutcome<StoreLocation> readByDefault = windowStoreLocation(unnamed);
    const AuditOutcome<StoreLocation> changed = windowChangeStoreLocation(unnamed);

    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->path, otherStore);
    ASSERT_TRUE(readByDefault.ok());
    EXPECT_EQ(readByDefault->path, policyStore);
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(changed->path, policyStore);
    // The same `named` was accepted for reading above: the policy limits where changes are
    // recorded, not what may be looked at.
    EXPECT_FALSE(windowChangeStoreLocation(named).ok());
}

TEST_F(WindowAuditPolicy, WarningsOfUnknownKeysGoToTheTraceAtStart) {
    writeFile(settingsFile, "[Audit]\nrequireReason=false\n");
    WindowOnBench desk(capture.trace, secrets);
    // Must come before startUp(), which writes the warnings gathered here to the trace. They go
    // there alone: no box is shown to the user.
    desk.windowTrail.audit = WindowAudit::fromFiles(policyFile, settingsFile, QString());
    desk.startUp();
    EXPECT_TRUE(capture.anyLineContains(
        QStringLiteral("settings: warning: the settings file %1: the section [Audit] is unknown")
            .arg(settingsFile)));
    EXPECT_TRUE(desk.dialogs.boxes.empty()) << desk.boxTexts().join("\n").toStdString();
}

} // namespace
