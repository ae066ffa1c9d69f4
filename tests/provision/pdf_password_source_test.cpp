// A template moves from the desk that saved it to a station: its PDF password opens only for
// the user and computer that protected it, so the station gives the password on its own.
#include "cli/provisioning/run_log.h"
#include "cli/write_template.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/provisioning_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PdfPasswordSource : public Provisioning {
  protected:
    // A template saved at another desk: its password protected under another user's key.
    QString templateFromAnotherDesk() {
        QTemporaryDir otherKeys;
        SecretBox otherDesk(otherKeys.path());
        SETTINGDATA record;
        record.recordInterval = 5;
        record.h1temp = 250;
        record.l1temp = 20;
        record.pdfPassword = QStringLiteral("desk-password");
        const QString path = folder.filePath("desk.ftpl");
        EXPECT_TRUE(saveTemplateFile(path, record, otherDesk).ok());
#ifdef _WIN32
        // Windows protects for the user, whatever the key folder: the other desk is a Linux one.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        const qsizetype at = text.indexOf("pdfpassword = ") + 14;
        text.replace(at, text.indexOf('\r', at) - at, "{sbox1}c2VhbGVkIG9uIGFub3RoZXIgZGVzaw==");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
#endif
        return path;
    }

    QString fileHolding(const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static bool sentAnything(const SimulatedLogger& logger) {
        for (const QString& command : logger.receivedCommands()) {
            if (command.startsWith("AT+SET")) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PdfPasswordSource, AnotherDesksTemplateNeedsThePasswordGivenAndSaysHow) {
    SimulatedLogger& logger = plug("QV0001");
    const QString plan = templateFromAnotherDesk();

    const CliRunner::Result write = cli.run({"write", plan});
    EXPECT_EQ(write.code, 2);
    EXPECT_TRUE(write.err.contains("the template's PDF password cannot be opened here"))
        << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("nothing was sent")) << write.err.toStdString();
    EXPECT_TRUE(write.err.contains("--pdf-password-file FILE")) << write.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));

    const CliRunner::Result station =
        cli.run({"provision", plan, "--log", folder.filePath("runs.csv"), "--count", "1"});
    EXPECT_EQ(station.code, 2);
    EXPECT_TRUE(station.err.contains("--pdf-password-file FILE")) << station.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
}

TEST_F(PdfPasswordSource, ThePasswordFileOrStandardInputTakesThePlaceOfTheTemplates) {
    struct Case {
        const char* name;
        QByteArray fileBytes; // empty: the password comes on standard input
        QByteArray input;
        QString expected;
    };
    const Case cases[] = {
        {"a file with a line end", "station-pw\n", {}, "station-pw"},
        {"a file with CR LF and more lines", "crlf-pw\r\nignored\n", {}, "crlf-pw"},
        {"a file without a line end", "bare-pw", {}, "bare-pw"},
        {"standard input", {}, "piped-pw\n", "piped-pw"},
    };
    const QString plan = templateFromAnotherDesk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorDesk desk;
        LoggerState state;
        state.deviceId = QStringLiteral("QV0001");
        SimulatedLogger& logger = desk.plugHid(kFirstHidPair, state);
        CliRunner station(desk);
        const QByteArray input = c.input;
        station.standardInput = [input](qint64) { return std::optional<QByteArray>(input); };
        const QString source =
            c.fileBytes.isEmpty() ? QStringLiteral("-") : fileHolding("password.txt", c.fileBytes);

        const CliRunner::Result result =
            station.run({"write", plan, "--pdf-password-file", source});

        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        EXPECT_EQ(logger.state().pdfPassword, c.expected);
        EXPECT_FALSE(result.err.contains(c.expected)) << "never echoed";
    }
}

TEST_F(PdfPasswordSource, APasswordFileThatCannotBeReadSendsNothing) {
    SimulatedLogger& logger = plug("QV0001");
    const QString plan = templateFromAnotherDesk();

    const CliRunner::Result missing =
        cli.run({"write", plan, "--pdf-password-file", folder.filePath("nowhere.txt")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.err.contains("cannot read the PDF password from"))
        << missing.err.toStdString();

    const CliRunner::Result huge = cli.run(
        {"write", plan, "--pdf-password-file", fileHolding("big.txt", QByteArray(5000, 'x'))});
    EXPECT_EQ(huge.code, 2);
    EXPECT_TRUE(huge.err.contains("no password file")) << huge.err.toStdString();

    const CliRunner::Result noInput = cli.run({"write", plan, "--pdf-password-file", "-"});
    EXPECT_EQ(noInput.code, 2);
    EXPECT_TRUE(noInput.err.contains("standard input")) << noInput.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
}

TEST_F(PdfPasswordSource, TheRunLogSaysWhereThePasswordCameFromNeverThePassword) {
    plug("QV0001");
    const QString plan = templateFromAnotherDesk();
    cli.standardInput = [](qint64) { return std::optional<QByteArray>("station-secret\n"); };

    const CliRunner::Result result =
        cli.run({"provision", plan, "--log", folder.filePath("runs.csv"), "--count", "1",
                 "--pdf-password-file", "-"});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const std::vector<QStringList> rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[1], "pdf_password_source"), "standard input");
    QFile log(folder.filePath("runs.csv"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("station-secret"));
}

TEST_F(PdfPasswordSource, ARunLogWithOtherColumnsIsRefusedBeforeAnyLogger) {
    SimulatedLogger& logger = plug("QV0001");
    const QString log = fileHolding("old.csv", "time_utc,device_id,result\r\nx,y,PASS\r\n");

    const CliRunner::Result result = cli.run({"provision", plan(), "--log", log, "--count", "1"});

    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.contains("has other columns")) << result.err.toStdString();
    EXPECT_FALSE(sentAnything(logger));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "time_utc,device_id,result\r\nx,y,PASS\r\n") << "left as it was";
}

TEST_F(PdfPasswordSource, ReadCanSaveATemplateWithoutThePasswordThatOpensOnAnyDesk) {
    SimulatedLogger& logger = plug("QV0001");
    logger.state().pdfPassword = QStringLiteral("logger-pw");
    const QString path = folder.filePath("portable.ftpl");

    ASSERT_EQ(cli.run({"read", "--output", path, "--no-password"}).code, 0);
    QTemporaryDir otherKeys;
    SecretBox otherDesk(otherKeys.path());
    const Outcome<TemplateSettings> loaded = loadTemplateFile(path, otherDesk);
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    EXPECT_EQ(loaded->values.pdfPassword.toText(), QString());

    const CliRunner::Result misuse = cli.run({"read", "--no-password"});
    EXPECT_EQ(misuse.code, 1);
    EXPECT_TRUE(misuse.err.contains("--no-password goes with --output"))
        << misuse.err.toStdString();
}

} // namespace
