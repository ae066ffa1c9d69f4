// restore and mode2 change the logger: on a terminal they ask first and go on only on "y";
// --yes goes on without asking; with nobody to ask they refuse and send nothing.
#include "cli/exit_codes.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <gtest/gtest.h>

namespace {

// Runs restore and mode2 through one table that varies the terminal, the typed answer and --yes,
// then checks the exit code, the questions asked and the simulated logger's state. Setting the
// runner's ask callback stands for a terminal, and the callback records each question; leaving it
// unset means nobody can be asked. Each case gets its own desk and logger, because a logger
// already restored or switched would make the next case look as if it had been sent.
struct Case {
    const char* what;
    bool terminal;                 // someone can be asked
    std::optional<QString> answer; // what they type (none: standard input ended)
    bool yes;                      // --yes given
    bool sent;                     // the command reaches the logger
    int exitCode;
};

TEST(Confirmation, RestoreAndModeTwoGoOnOnlyWhenConfirmed) {
    // " Yes\n" shows that case and surrounding white space do not matter. The last case answers
    // "n", so it would end in a refusal if --yes still asked.
    const Case cases[] = {
        {"no terminal", false, std::nullopt, false, false, ExitUsage},
        {"no terminal, --yes", false, std::nullopt, true, true, ExitDone},
        {"answer y", true, QStringLiteral("y"), false, true, ExitDone},
        {"answer Yes", true, QStringLiteral(" Yes\n"), false, true, ExitDone},
        {"answer n", true, QStringLiteral("n"), false, false, ExitUsage},
        {"empty answer", true, QString(), false, false, ExitUsage},
        {"input ended", true, std::nullopt, false, false, ExitUsage},
        {"--yes on a terminal asks nothing", true, QStringLiteral("n"), true, true, ExitDone},
    };
    for (const char* command : {"restore", "mode2"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.what);
            SimulatorDesk bench;
            SimulatedLogger& logger = bench.plugHid();
            CliRunner cli(bench);
            QStringList questions;
            if (c.terminal) {
                cli.ask = [&](const QString& question) {
                    questions.append(question);
                    return c.answer;
                };
            }
            QStringList arguments{QString::fromLatin1(command)};
            if (c.yes) {
                arguments.append("--yes");
            }

            const CliRunner::Result result = cli.run(arguments);

            EXPECT_EQ(result.code, c.exitCode) << result.err.toStdString();
            // One test serves both commands: restore raises the counter, mode2 changes the mode.
            const bool reached = logger.state().restores == 1 || logger.state().mode == 2;
            EXPECT_EQ(reached, c.sent);
            if (!c.sent) {
                EXPECT_TRUE(result.err.contains("nothing was sent")) << result.err.toStdString();
            }
            if (c.terminal && !c.yes) {
                // Ends the test on a wrong count, since front() on an empty list is not allowed.
                ASSERT_EQ(questions.size(), 1);
                EXPECT_TRUE(questions.front().contains("sim-hid-0"));
                EXPECT_TRUE(questions.front().endsWith("? [y/N] "));
            } else {
                EXPECT_TRUE(questions.isEmpty());
            }
            if (!c.terminal && !c.yes) {
                EXPECT_TRUE(result.err.contains("--yes")) << result.err.toStdString();
                // Stricter than the state check above: with nobody to ask, not even a query may go
                // out.
                EXPECT_TRUE(logger.receivedCommands().isEmpty());
            }
        }
    }
}

} // namespace
