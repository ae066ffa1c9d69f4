// A PostgreSQL store's password, whether KELVANE_AUDIT_DB's URL or --audit-db-password-file
// gives it, opens the store and appears nowhere else: not in the records, their export, the
// JSON or the trace.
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
    QTemporaryDir folder;
    const QString passwordFile = folder.filePath("audit-db.pw");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pw-from-file-7\n");
    file.close();
    // The suite's server lets its role in without a password; the one given is sent all the
    // same.
    const QString withPassword = trail.url().replace("kelvane@", "kelvane:pw-in-url-3@");
    ASSERT_NE(withPassword, trail.url());
    const QStringList fromFile{"--audit-db", trail.url(), "--audit-db-password-file", passwordFile};

    QString everything;
    const auto run = [&](const QStringList& arguments, bool givenInFile) {
        cli.auditSources.environment = givenInFile ? QString() : withPassword;
        const CliRunner::Result result =
            cli.run(arguments + (givenInFile ? fromFile : QStringList()));
        EXPECT_EQ(result.code, 0) << arguments.join(' ').toStdString() << shown(result);
        everything += result.out + result.err;
    };
    for (const bool givenInFile : {false, true}) {
        SCOPED_TRACE(givenInFile ? "a password file" : "KELVANE_AUDIT_DB");
        run({"-v", "--json", "mode2", "--yes"}, givenInFile);
        run({"-v", "regenerate-pdf"}, givenInFile);
        run({"--json", "audit", "list"}, givenInFile);
        run({"--json", "audit", "show", "1"}, givenInFile);
        run({"-v", "audit", "verify"}, givenInFile);
        const QString csv = folder.filePath(givenInFile ? "from-file.csv" : "from-url.csv");
        run({"audit", "export", "--csv", csv}, givenInFile);
        const QByteArray exported = bytesOf(csv);
        EXPECT_TRUE(exported.contains("mode2")) << exported.toStdString();
        everything += QString::fromUtf8(exported);
    }
    EXPECT_TRUE(everything.contains("trace: audit trail: " + trail.url().section('?', 0, 0)))
        << everything.toStdString();
    for (const char* password : {"pw-in-url-3", "pw-from-file-7"}) {
        EXPECT_FALSE(everything.contains(QString::fromLatin1(password))) << password;
    }
}

} // namespace
