// Options that do not go together are refused as a usage error that names both, in whichever
// order the line gives them, before any logger is looked for.
#include "cli/exit_codes.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>

namespace {

// The message is kept without the program name in front and the line feed behind, which the check
// adds.
struct ExclusionCase {
    QStringList arguments;
    const char* message;
};

TEST(OptionExclusions, BothOptionsAreNamedWhicheverComesFirst) {
    SimulatorDesk bench;
    CliRunner cli{bench};
    // A logger is plugged in so that its record of received commands can show that a refused line
    // sent it nothing.
    const SimulatedLogger& logger = bench.plugHid();
    // The message keeps one order and the long names whatever was typed: "--all --device 0" and
    // "-d 0 --all" both give "--device and --all". The test creates none of the files named here,
    // so the clash has to be reported ahead of a missing file.
    const ExclusionCase cases[] = {
        {{"write", "a.ftpl", "--all", "--device", "0"}, "--device and --all exclude each other"},
        {{"write", "a.ftpl", "-d", "0", "--all"}, "--device and --all exclude each other"},
        {{"write", "a.ftpl", "--clear-pdf-password", "--pdf-password-file", "p"},
         "--pdf-password-file and --clear-pdf-password exclude each other"},
        {{"provision", "a.ftpl", "--log", "r.csv", "--pdf-password-file", "p",
          "--clear-pdf-password"},
         "--pdf-password-file and --clear-pdf-password exclude each other"},
    };
    for (const ExclusionCase& exclusion : cases) {
        SCOPED_TRACE(exclusion.arguments.join(' ').toStdString());
        const CliRunner::Result result = cli.run(exclusion.arguments);
        EXPECT_EQ(result.code, ExitUsage);
        EXPECT_TRUE(result.err.startsWith(QString("kelvane-cli: ") + exclusion.message + "\n"))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        // The logger is shared by the cases, so its record has to stay empty through all of them.
        EXPECT_TRUE(logger.receivedCommands().isEmpty());
    }
}

} // namespace
