// kelvane-cli read --output: where the template may go, against a simulated logger.
#include "tests/cli/cli_read_output_fixture.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST_F(CliReadOutput, AnEmptyNameIsAUsageErrorBeforeTheLoggerIsAsked) {
    const CliRunner::Result result = cli.run({"read", "--output", ""});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains("--output needs a file name")) << result.err.toStdString();
    EXPECT_TRUE(logger->receivedCommands().isEmpty());
    EXPECT_FALSE(QFile::exists(".ftpl"));
}

} // namespace
