// kelvane-cli read --output over what is not a regular file (named pipes, sockets, devices,
// folders) and through symbolic links, against a simulated logger.
#include "config/template_file.h"
#include "tests/cli/cli_read_output_fixture.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/file_bytes.h"
#include "tests/support/refused_save_targets.h"

#include <QDir>
#include <QFile>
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

} // namespace
