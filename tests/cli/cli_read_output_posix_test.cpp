// kelvane-cli read --output over what is not a regular file (named pipes, sockets, devices,
// folders) and through symbolic links, against a simulated logger.
#include "templates/template_file.h"
#include "tests/cli/cli_read_output_fixture.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/file_bytes.h"
#include "tests/support/refused_save_targets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST_F(CliReadOutput, WhatIsNotARegularFileIsRefusedAsAFailedSaveAndLeftAsItWas) {
    const std::vector<RefusedSaveTarget> targets = makeRefusedSaveTargets(QDir(folder.path()));
    const QStringList entriesBefore = folderEntries(folder.path());
    const QStringList rootBefore = folderEntries("/");
    for (const RefusedSaveTarget& target : targets) {
        SCOPED_TRACE(target.what);
        const CliRunner::Result result = cli.run({"read", "--output", target.path});
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.err.contains(target.path + ": Template file data error!"))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(target.cause)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(identityOf(target.path), target.before);
        EXPECT_EQ(folderEntries(folder.path()), entriesBefore);
    }
    EXPECT_EQ(folderEntries("/"), rootBefore);
}

TEST_F(CliReadOutput, ALinkToATemplateStaysALinkAndTheTemplateTakesTheReading) {
    writeBytes(other.filePath("real.ftpl"), "[Setting]\n");
    const QString link = folder.filePath("link.ftpl");
    ASSERT_TRUE(QFile::link(other.filePath("real.ftpl"), link));
    // With and without the suffix the name stands for the same link.
    for (const QString& chosen : {link, folder.filePath("link")}) {
        SCOPED_TRACE(chosen.toStdString());
        const CliRunner::Result result = cli.run({"read", "--output", chosen});
        ASSERT_EQ(result.code, 0) << result.err.toStdString();

        const Outcome<TemplateSettings> loaded =
            loadTemplateFile(other.filePath("real.ftpl"), cli.secrets());
        ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
        EXPECT_EQ(loaded->values.recordInterval.toWholeNumber(), 20);
        EXPECT_EQ(QFile::symLinkTarget(link), other.filePath("real.ftpl"));
        EXPECT_EQ(folderEntries(folder.path()), QStringList{"link.ftpl"});
        EXPECT_EQ(folderEntries(other.path()), QStringList{"real.ftpl"});
    }
}

// A read-only template stays as it is, its mode too, whoever runs the tool (root may write
// over it, but its mode says it is not to be changed): nothing is read, and the message says
// why and what to do, as cp would. A writable template is saved over and keeps its mode.
TEST_F(CliReadOutput, AReadOnlyTemplateIsRefusedAndAWritableOneKeepsItsMode) {
    const struct {
        const char* what;
        QFileDevice::Permissions mode;
        bool refused;
    } cases[] = {
        {"read-only for all",
         QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {"read-only for its owner", QFileDevice::ReadOwner, true},
        {"no permission at all", {}, true},
        {"writable by its owner alone", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false},
        {"writable",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
             QFileDevice::ReadOther,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logger->clearReceivedCommands();
        const QString path = folder.filePath("kept.ftpl");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        writeBytes(path, "[Setting]\n");
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        const QFileDevice::Permissions mode = QFileInfo(path).permissions();

        const CliRunner::Result result = cli.run({"read", "--output", path});

        EXPECT_EQ(QFileInfo(path).permissions(), mode);
        if (c.refused) {
            EXPECT_EQ(result.code, 2);
            EXPECT_TRUE(result.err.contains(path + ": Permission denied (the file is read-only); "
                                                   "make it writable or give another name"))
                << result.err.toStdString();
            EXPECT_EQ(contentOf(path), "[Setting]\n");
            EXPECT_TRUE(logger->receivedCommands().isEmpty());
        } else {
            EXPECT_EQ(result.code, 0) << result.err.toStdString();
            EXPECT_NE(contentOf(path), "[Setting]\n");
        }
        EXPECT_EQ(folderEntries(folder.path()), QStringList{"kept.ftpl"});
    }
}

} // namespace
