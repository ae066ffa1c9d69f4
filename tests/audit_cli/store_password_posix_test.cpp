// The password of a PostgreSQL audit store never stands on kelvane-cli's command line, where
// every user of the computer reads it (ps -o args=): a URL with one is refused, and
// --audit-db-password-file gives it from a file (or standard input) instead, to the connection
// alone, never to a message, the trace or JSON.
#include "audit/postgresql_in_build.h"
#include "audit_cli_fixture.h"
#include "password_asking_server.h"
#include "tests/support/watched_fifo.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString secret = QStringLiteral("s1pw-from-file");

class StorePassword : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!postgresqlInThisBuild()) {
            GTEST_SKIP() << "PostgreSQL is not available in this build";
        }
        ASSERT_TRUE(server.listening());
    }

    QString writtenFile(const QByteArray& bytes, const char* name = "audit-db.pw") {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    PasswordAskingServer server;
    QTemporaryDir folder;
    SimulatorDesk bench;
    CliRunner runner{bench};
};

TEST_F(StorePassword, AUrlWithAPasswordOnTheCommandLineIsRefusedBeforeAnythingIsDone) {
    SimulatedLogger& logger = bench.plugHid();
    const QString withPassword = server.url().replace("station1@", "station1:s1pw@");
    const QString withParameter = server.url() + "&password=s1pw";
    for (const QStringList& arguments :
         {QStringList{"audit", "list", "--audit-db", withPassword},
          QStringList{"--audit-db", withParameter, "-v", "audit", "verify"},
          QStringList{"--json", "mode2", "--yes", "--audit-db", withPassword},
          QStringList{"list", "--audit-db", withPassword}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRunner::Result result = runner.run(arguments);
        EXPECT_EQ(result.code, 1) << shown(result);
        for (const char* named :
             {"~/.pgpass", "PGPASSFILE", "--audit-db-password-file FILE", "process list"}) {
            EXPECT_TRUE(result.err.contains(QString::fromLatin1(named))) << named << shown(result);
        }
        EXPECT_FALSE((result.out + result.err).contains("s1pw")) << shown(result);
        if (arguments.contains("--json")) {
            const QJsonObject error = printedJson(result).object()["error"].toObject();
            EXPECT_EQ(error["exitCode"].toInt(), 1) << shown(result);
            EXPECT_EQ(error["kind"].toString(), "usage") << shown(result);
        }
    }
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
}

TEST_F(StorePassword, APasswordFileGivesThePasswordToTheConnectionAlone) {
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"a line", secret.toUtf8() + "\n"},
        {"without a line end", secret.toUtf8()},
        {"with CR LF and a second line", secret.toUtf8() + "\r\nsecond line\n"},
    };
    for (const auto& given : files) {
        SCOPED_TRACE(given.name);
        const QString file = writtenFile(given.bytes);
        const qsizetype before = server.passwords().size();
        const CliRunner::Result result =
            runner.run({"-v", "--json", "audit", "list", "--audit-db", server.url(),
                        "--audit-db-password-file", file});
        ASSERT_EQ(server.passwords().size(), before + 1) << shown(result);
        EXPECT_EQ(server.passwords().last(), secret);
        // The stand-in refuses every password: the store cannot be opened.
        EXPECT_EQ(result.code, 8) << shown(result);
        EXPECT_TRUE(result.err.contains("trace: audit trail: " + server.url().section('?', 0, 0)))
            << shown(result);
        EXPECT_TRUE(result.err.contains("password authentication failed")) << shown(result);
        EXPECT_FALSE((result.out + result.err).contains(secret)) << shown(result);
    }
}

TEST_F(StorePassword, StandardInputGivesItWithItsOwnPrompt) {
    runner.standardInput = [](qint64) { return std::optional<QByteArray>(secret.toUtf8() + "\n"); };
    const CliRunner::Result result = runner.run(
        {"audit", "verify", "--audit-db", server.url(), "--audit-db-password-file", "-"});
    ASSERT_EQ(server.passwords(), QStringList{secret}) << shown(result);
    EXPECT_EQ(runner.standardInputPrompts, QStringList{"Audit store password: "});
    EXPECT_FALSE((result.out + result.err).contains(secret)) << shown(result);
}

TEST_F(StorePassword, TheFileComesBeforeAPasswordOfTheEnvironment) {
    // KELVANE_AUDIT_DB may hold a password; the option gives another in its place.
    runner.auditSources.environment = server.url().replace("station1@", "station1:from-env@");
    const CliRunner::Result result = runner.run(
        {"-v", "audit", "list", "--audit-db-password-file", writtenFile(secret.toUtf8())});
    EXPECT_EQ(server.passwords(), QStringList{secret}) << shown(result);
    EXPECT_FALSE((result.out + result.err).contains("from-env")) << shown(result);
    EXPECT_FALSE((result.out + result.err).contains(secret)) << shown(result);

    runner.run({"audit", "list"});
    EXPECT_EQ(server.passwords(), (QStringList{secret, "from-env"}));
}

TEST_F(StorePassword, APasswordFileThatCannotServeIsRefusedAtOnceAndSendsNothing) {
    SimulatedLogger& logger = bench.plugHid();
    const WatchedFifo fifo(folder.filePath("pipe.pw"));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.pw"));
    const struct {
        const char* name;
        QString file;
        int code;
        QString said;
    } refusals[] = {
        {"a named pipe", fifo.path(), 8,
         "the audit store's password file " + fifo.path() + " is a named pipe"},
        {"a folder", folder.filePath("folder.pw"), 8, "is a folder, not a regular file"},
        {"a device", "/dev/null", 8, "is a device, not a regular file"},
        {"an empty file", writtenFile("\nsecond line\n", "empty.pw"), 8, "is empty"},
        {"no file", folder.filePath("missing.pw"), 8, "cannot read the audit store's password"},
    };
    for (const auto& refusal : refusals) {
        for (const QStringList& command :
             {QStringList{"audit", "list"}, QStringList{"--json", "mode2", "--yes"}}) {
            SCOPED_TRACE(std::string(refusal.name) + ": " + command.join(' ').toStdString());
            const CliRunner::Result result =
                runner.run(command + QStringList{"--audit-db", server.url(),
                                                 "--audit-db-password-file", refusal.file});
            EXPECT_EQ(result.code, refusal.code) << shown(result);
            EXPECT_TRUE(result.err.contains(refusal.said)) << shown(result);
        }
    }
    EXPECT_EQ(server.connections(), 0);
    EXPECT_FALSE(fifo.openedToRead());
    EXPECT_TRUE(logger.receivedCommands().isEmpty());
}

TEST_F(StorePassword, TheOptionIsRefusedWhereItHasNoPasswordToGive) {
    const QString file = writtenFile(secret.toUtf8());
    const CliRunner::Result sqlite =
        runner.run({"audit", "list", "--audit-db", folder.filePath("trail.sqlite"),
                    "--audit-db-password-file", file});
    EXPECT_EQ(sqlite.code, 1) << shown(sqlite);
    EXPECT_TRUE(sqlite.err.contains("is an SQLite file")) << shown(sqlite);

    const CliRunner::Result bothOnStandardInput =
        runner.run({"write", folder.filePath("plan.ftpl"), "--pdf-password-file", "-", "--audit-db",
                    server.url(), "--audit-db-password-file", "-"});
    EXPECT_EQ(bothOnStandardInput.code, 1) << shown(bothOnStandardInput);
    EXPECT_TRUE(bothOnStandardInput.err.contains("both read standard input"))
        << shown(bothOnStandardInput);
    EXPECT_EQ(server.connections(), 0);
}

} // namespace
