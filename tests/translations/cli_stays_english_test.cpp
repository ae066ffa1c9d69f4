// kelvane-cli speaks English in any language: scripts read what it says.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The one-key template makes the write fail, which gives the program a message to print in some
// language; exit code 2 and the English text are both expected.
TEST(CliLanguage, StaysEnglishWhereTheWindowWouldNot) {
    const QTemporaryDir folder;
    const QString plan = folder.filePath("plan.ftpl");
    QFile file(plan);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Setting]\ntempstyle = 0\n");
    file.close();

    QProcess cli;
    // A copy of the test's own environment, so the Russian settings reach the child process alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANGUAGE", "ru");
    environment.insert("LANG", "ru_RU.UTF-8");
    environment.insert("KELVANE_LANGUAGE", "ru");
    cli.setProcessEnvironment(environment);
    // The program is looked for one folder above the test programs.
    const QDir programs(QCoreApplication::applicationDirPath() + "/..");
#ifdef Q_OS_WIN
    const QString program = programs.filePath("kelvane-cli.exe");
#else
    const QString program = programs.filePath("kelvane-cli");
#endif
    cli.start(program, {"--simulate", "write", plan});
    // Also false when the program could not be started, hence the path in the message.
    ASSERT_TRUE(cli.waitForFinished(60000)) << program.toStdString();
    const QString errors = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(errors.contains("Template file data error!")) << errors.toStdString();
}

} // namespace
