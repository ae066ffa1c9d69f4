// The PDF password file where POSIX gives the means: what is no regular file is refused at
// once, without waiting for a writer.
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/provision/blocking_guard.h"
#include "tests/provision/provisioning_fixture.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives the tests here a suite name of their own; everything else comes from Provisioning.
class PdfPasswordFile : public Provisioning {};

TEST_F(PdfPasswordFile, WhatIsNoRegularFileIsRefusedAtOnce) {
    SimulatedLogger& logger = plug("QV0001");
    // A known password on the logger, so that a change made by mistake shows at the end.
    logger.state().pdfPassword = QStringLiteral("logger-own");
    const QString template_ = plan();
    const QString fifo = folder.filePath("password-pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString linkToFifo = folder.filePath("link-to-pipe");
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    const QString subfolder = folder.filePath("passwords");
    ASSERT_TRUE(QDir().mkpath(subfolder));
    const struct {
        QString path;
        // Continues the message after the path, as in "the PDF password file /dev/null is a
        // device".
        const char* kind;
    } cases[] = {
        {fifo, "is a named pipe"},
        {linkToFifo, "is a named pipe"},
        {QStringLiteral("/dev/null"), "is a device"},
        {subfolder, "is a folder"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"write", "provision"}) {
            SCOPED_TRACE(c.path.toStdString() + ", " + command);
            QStringList arguments{command, template_, "--pdf-password-file", c.path};
            // The log and the count are added for provision alone.
            if (QLatin1String(command) == QLatin1String("provision")) {
                arguments << "--log" << folder.filePath("runs.csv") << "--count"
                          << "1";
            }

            // The command would open the pipe for reading, so the guard is told to attach a writer
            // if it hangs. The link leads to the same pipe, so passing `fifo` serves that row too.
            const CliRunner::Result result = withoutBlockingOn(
                fifo, [&] { return cli.run(arguments); }, O_WRONLY);

            EXPECT_EQ(result.code, 2);
            EXPECT_TRUE(result.err.contains("the PDF password file " + c.path + " " +
                                            QString::fromLatin1(c.kind)) &&
                        result.err.contains("nothing was sent"))
                << result.err.toStdString();
        }
    }
    // Checked once after the loop, since the logger keeps its list of commands through all the
    // runs. Commands that merely read are allowed.
    EXPECT_TRUE(logger.receivedCommands().filter("AT+SET").isEmpty());
    EXPECT_EQ(logger.state().pdfPassword, "logger-own");
}

} // namespace
