// Which store kelvane-cli's audit commands read, and what they say when it cannot be read.
#include "audit/audit_settings.h"
#include "audit_cli_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Three SQLite stores, each holding one record of a logger of its own, and a settings file.
class StoreChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& [place, deviceId] :
             {std::pair{&commandLine, "CMD0001"}, std::pair{&environment, "ENV0001"},
              std::pair{&settings, "INI0001"}}) {
            ASSERT_EQ(place->make({.deviceId = QString::fromLatin1(deviceId)}), 1);
        }
        writeSettings(QStringLiteral("[audit]\ndatabase=%1\n").arg(settings.url()));
    }

    void writeSettings(const QString& text) {
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The device ID of the one record that `audit list` printed.
    QString listedDevice(const QStringList& arguments) {
        const CliRunner::Result result =
            runner.run(QStringList{QStringLiteral("audit"), QStringLiteral("list")} + arguments);
        EXPECT_EQ(result.code, 0) << shown(result);
        return result.out.section(QStringLiteral("  "), 3, 3);
    }

    AuditCli commandLine{StoreKind::SQLite};
    AuditCli environment{StoreKind::SQLite};
    AuditCli settings{StoreKind::SQLite};
    QTemporaryDir folder;
    QString settingsFile = folder.filePath(QStringLiteral("settings.ini"));
    SimulatorDesk bench;
    CliRunner runner{bench};
};

TEST_F(StoreChoice, TheCommandLineComesBeforeTheEnvironmentBeforeTheSettingsFile) {
    const struct {
        const char* name;
        bool commandLineGiven;
        bool environmentGiven;
        const char* listed;
    } cases[] = {
        {"all three", true, true, "CMD0001"},
        {"environment and settings", false, true, "ENV0001"},
        {"settings alone", false, false, "INI0001"},
    };
    for (const auto& choice : cases) {
        runner.auditSources = {choice.environmentGiven ? environment.url() : QString(),
                               settingsFile};
        const QStringList arguments =
            choice.commandLineGiven ? QStringList{QStringLiteral("--audit-db"), commandLine.url()}
                                    : QStringList{};
        EXPECT_EQ(listedDevice(arguments), QString::fromLatin1(choice.listed)) << choice.name;
    }
}

TEST_F(StoreChoice, TheOptionMayStandBeforeTheCommand) {
    const CliRunner::Result result = runner.run({QStringLiteral("--audit-db"), commandLine.url(),
                                                 QStringLiteral("audit"), QStringLiteral("list")});
    EXPECT_EQ(result.code, 0) << shown(result);
    EXPECT_TRUE(result.out.contains(QStringLiteral("CMD0001"))) << shown(result);
}

TEST_F(StoreChoice, AMissingFileIsRefusedAndNotMade) {
    const QString missing = folder.filePath(QStringLiteral("typo.sqlite"));
    for (const QString& action : {QStringLiteral("list"), QStringLiteral("verify")}) {
        const CliRunner::Result result =
            runner.run({QStringLiteral("audit"), action, QStringLiteral("--audit-db"), missing});
        EXPECT_EQ(result.code, 8) << shown(result);
        EXPECT_TRUE(result.err.contains(missing)) << shown(result);
        EXPECT_TRUE(result.err.contains(QStringLiteral("no such file"))) << shown(result);
        EXPECT_EQ(result.out, QString());
        EXPECT_FALSE(QFile::exists(missing));
    }
}

TEST_F(StoreChoice, AFileThatIsNoDatabaseIsRefusedWithItsCause) {
    const QString garbage = folder.filePath(QStringLiteral("notes.sqlite"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const CliRunner::Result result =
        runner.run({QStringLiteral("--json"), QStringLiteral("audit"), QStringLiteral("list"),
                    QStringLiteral("--audit-db"), garbage});
    EXPECT_EQ(result.code, 8) << shown(result);
    EXPECT_TRUE(result.err.contains(garbage)) << shown(result);
    const QJsonObject failure = printedJson(result).object();
    EXPECT_EQ(failure["error"].toObject()["kind"].toString(), QStringLiteral("audit"));
    EXPECT_EQ(failure["error"].toObject()["exitCode"].toInt(), 8);
}

TEST_F(StoreChoice, AStoreNamedWrongSaysWhereTheNameCameFrom) {
    const struct {
        const char* name;
        QString commandLine;
        QString environment;
        QString settingsText;
        int code;
        QString source;
    } cases[] = {
        {"the command line",
         QStringLiteral("postgresql://ann:hunter2@[bad/db"),
         {},
         {},
         1,
         QStringLiteral("--audit-db")},
        {"the environment",
         {},
         QStringLiteral("postgresql://ann:hunter2@host"),
         {},
         8,
         QStringLiteral("KELVANE_AUDIT_DB")},
        {"the settings file",
         {},
         {},
         QStringLiteral("[audit]\ndatabase=\"postgresql://ann:hunter2@host\"\n"),
         8,
         QStringLiteral("audit/database in ") + settingsFile},
    };
    for (const auto& wrong : cases) {
        writeSettings(wrong.settingsText);
        runner.auditSources = {wrong.environment, settingsFile};
        QStringList arguments{QStringLiteral("-v"), QStringLiteral("audit"),
                              QStringLiteral("list")};
        if (!wrong.commandLine.isEmpty()) {
            arguments << QStringLiteral("--audit-db") << wrong.commandLine;
        }
        const CliRunner::Result result = runner.run(arguments);
        EXPECT_EQ(result.code, wrong.code) << wrong.name << "\n" << shown(result);
        EXPECT_TRUE(result.err.contains(wrong.source)) << wrong.name << "\n" << shown(result);
        EXPECT_FALSE((result.out + result.err).contains(QStringLiteral("hunter2")))
            << wrong.name << "\n"
            << shown(result);
    }
}

// A PostgreSQL store that cannot be opened, named with a password: by KELVANE_AUDIT_DB (the
// command line refuses a URL with a password), or without one and the password in a file.
TEST(StoreOpening, APasswordInTheUrlIsNeverShown) {
    // A socket folder where no server listens: the store cannot be opened, on a build with
    // PostgreSQL as on one without.
    const QString url = QStringLiteral("postgresql://kelvane@localhost/"
                                       "no_such_audit_database?host=/nonexistent-kelvane-socket");
    const QString urlWithPassword = QString(url).replace("kelvane@", "kelvane:hunter2@");
    QTemporaryDir folder;
    const QString passwordFile = folder.filePath(QStringLiteral("audit-db.pw"));
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hunter2\n");
    file.close();
    SimulatorDesk bench;
    CliRunner runner(bench);
    const QStringList fromFile{QStringLiteral("--audit-db"), url,
                               QStringLiteral("--audit-db-password-file"), passwordFile};
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("audit"), QStringLiteral("list")},
          QStringList{QStringLiteral("-v"), QStringLiteral("--json"), QStringLiteral("audit"),
                      QStringLiteral("verify")}}) {
        for (const bool givenInFile : {false, true}) {
            runner.auditSources.environment = givenInFile ? QString() : urlWithPassword;
            const CliRunner::Result result =
                runner.run(arguments + (givenInFile ? fromFile : QStringList()));
            EXPECT_EQ(result.code, 8) << shown(result);
            EXPECT_TRUE(result.err.contains(QStringLiteral("no_such_audit_database")))
                << shown(result);
            EXPECT_TRUE(result.err.contains(QStringLiteral("cannot be opened"))) << shown(result);
            EXPECT_FALSE((result.out + result.err).contains(QStringLiteral("hunter2")))
                << shown(result);
        }
    }
    // The trace names the store it tried, without the password.
    runner.auditSources.environment = urlWithPassword;
    const CliRunner::Result traced =
        runner.run({QStringLiteral("-v"), QStringLiteral("audit"), QStringLiteral("list")});
    EXPECT_TRUE(traced.err.contains(QStringLiteral(
        "trace: audit trail: postgresql://kelvane@localhost/no_such_audit_database")))
        << shown(traced);
}

TEST(AuditSettingsFile, ReadsTheStoreAndTheReasonRule) {
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray text;
        QString database;
        bool requireReason;
    } cases[] = {
        {"both set", "[audit]\ndatabase=/srv/audit.sqlite\nrequireReason=true\n",
         QStringLiteral("/srv/audit.sqlite"), true},
        {"a URL with a query", "[audit]\ndatabase=postgresql://s@db/audit?host=/run/pg\n",
         QStringLiteral("postgresql://s@db/audit?host=/run/pg"), false},
        {"an unquoted comma", "[audit]\ndatabase=/srv/a,b.sqlite\nrequireReason=false\n",
         QStringLiteral("/srv/a,b.sqlite"), false},
        {"a quoted comma", "[audit]\ndatabase=\"/srv/a, b.sqlite\"\n",
         QStringLiteral("/srv/a, b.sqlite"), false},
        {"another section only", "[window]\ndatabase=/elsewhere\n", QString(), false},
    };
    for (const auto& file : cases) {
        const QString path = folder.filePath(QString::fromLatin1(file.name) + ".ini");
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(file.text);
        written.close();
        const Outcome<AuditSettings> read = readAuditSettings(path);
        ASSERT_TRUE(read.ok()) << file.name << ": " << read.error().toStdString();
        EXPECT_EQ(read->database, file.database) << file.name;
        EXPECT_EQ(read->requireReason, file.requireReason) << file.name;
    }
    const Outcome<AuditSettings> none =
        readAuditSettings(folder.filePath(QStringLiteral("absent.ini")));
    ASSERT_TRUE(none.ok()) << none.error().toStdString();
    EXPECT_EQ(none->database, QString());
    EXPECT_FALSE(none->requireReason);
}

} // namespace
