// A PostgreSQL store's password, whether KELVANE_AUDIT_DB's URL, the settings file's or
// --audit-db-password-file gives it, opens the store and appears nowhere else: not in the records,
// their export, the JSON or the trace.
#include "audit/postgresql_in_build.h"
#include "audit_cli_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StorePasswordKept, NeitherInTheRecordsNorTheirExportNorTheJsonNorTheTrace) {
    if (!postgresqlInThisBuild()) {
        GTEST_SKIP() << "PostgreSQL is not available in this build";
    }
    AuditCli trail{StoreKind::PostgreSQL};
    trail.bench.plugHid();
    CliRunner& cli = trail.cli;
    // The suite's server lets its role in without a password on its Unix socket, and the one
    // given is sent all the same; on its TCP port (Windows) it takes only its own, which then
    // stands for each of them.
    const QString ownPassword = suiteServerPassword();
    const auto given = [&ownPassword](const char* madeUp) {
        return ownPassword.isEmpty() ? QString::fromLatin1(madeUp) : ownPassword;
    };
    QTemporaryDir folder;
    const QString passwordFile = folder.filePath("audit-db.pw");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(given("pw-from-file-7").toUtf8() + "\n");
    file.close();
    const QString withPassword =
        trail.url().replace("kelvane@", "kelvane:" + given("pw-in-url-3") + "@");
    ASSERT_NE(withPassword, trail.url());
    const QStringList fromFile{"--audit-db", trail.url(), "--audit-db-password-file", passwordFile};

    // The settings file names the store with a password of its own.
    QFile settings(cli.auditSources.settingsFile);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        "[audit]\ndatabase=\"" +
        trail.url().replace("kelvane@", "kelvane:" + given("pw-in-settings-5") + "@").toUtf8() +
        "\"\n");
    settings.close();

    enum class Source { Environment, SettingsFile, PasswordFile };
    QString everything;
    const auto run = [&](const QStringList& arguments, Source source) {
        cli.auditSources.environment = source == Source::Environment ? withPassword : QString();
        const CliRunner::Result result =
            cli.run(arguments + (source == Source::PasswordFile ? fromFile : QStringList()));
        EXPECT_EQ(result.code, 0) << arguments.join(' ').toStdString() << shown(result);
        everything += result.out + result.err;
    };
    for (const auto& [source, name] : {std::pair{Source::Environment, "environment"},
                                       std::pair{Source::SettingsFile, "settings file"},
                                       std::pair{Source::PasswordFile, "password file"}}) {
        SCOPED_TRACE(name);
        run({"-v", "--json", "mode2", "--yes"}, source);
        run({"-v", "regenerate-pdf"}, source);
        run({"--json", "audit", "list"}, source);
        run({"--json", "audit", "show", "1"}, source);
        run({"-v", "audit", "verify"}, source);
        const QString csv = folder.filePath(QString::fromLatin1(name) + ".csv");
        run({"audit", "export", "--csv", csv}, source);
        const QByteArray exported = bytesOf(csv);
        EXPECT_TRUE(exported.contains("mode2")) << exported.toStdString();
        everything += QString::fromUtf8(exported);
    }
    EXPECT_TRUE(everything.contains("trace: audit trail: " + trail.url().section('?', 0, 0)))
        << everything.toStdString();
    for (const char* password : {"pw-in-url-3", "pw-in-settings-5", "pw-from-file-7"}) {
        EXPECT_FALSE(everything.contains(given(password))) << password;
    }
}

} // namespace
