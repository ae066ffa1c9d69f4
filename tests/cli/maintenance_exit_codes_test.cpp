// The maintenance commands end honestly on the command line: exit 3 when the logger refuses
// or does not answer, 4 when there is no logger, whatever boxes (or silences) the window has
// for the same endings.
#include "cli/exit_codes.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The command, with --yes where it would ask first.
QStringList withYes(const char* command) {
    QStringList arguments{QString::fromLatin1(command)};
    // So "mode2" becomes mode2 --yes, while "regenerate-pdf" goes alone.
    if (arguments.front() != QStringLiteral("regenerate-pdf")) {
        arguments.append(QStringLiteral("--yes"));
    }
    return arguments;
}

// One run of a command against one logger. The function is called with the logger and the name
// before the command starts, so the fault is in place when the logger is first spoken to.
struct Case {
    const char* command;
    const char* name; // the command name the logger misbehaves on
    bool hid;
    std::function<void(SimulatedLogger&, const QString&)> misbehave;
    int exitCode;
};

// The logger answers the named command with an error.
void refuse(SimulatedLogger& logger, const QString& name) {
    logger.errorReplyTo(name);
}
// The logger gives no answer at all to the named command, which has to end in the same exit code
// as a refusal.
void stayQuiet(SimulatedLogger& logger, const QString& name) {
    logger.noReplyTo(name);
}
// Sets no fault. It has the same signature as the other two so that the loop can call whichever a
// row holds without a special case.
void behave(SimulatedLogger&, const QString&) {}

TEST(MaintenanceExitCodes, ARefusalOrASilenceExitsThree) {
    // Each command has at least one row in which the logger behaves, which shows that the command
    // can end in ExitDone and that the failures come from the fault.
    const std::vector<Case> cases = {
        {"mode2", "SETMODE:", true, refuse, ExitLogger},
        {"mode2", "SETMODE:", false, refuse, ExitLogger},
        {"mode2", "SETMODE:", true, stayQuiet, ExitLogger},
        {"mode2", "SETMODE:", false, stayQuiet, ExitLogger},
        {"mode2", "SETMODE:", true, behave, ExitDone},
        {"mode2", "SETMODE:", false, behave, ExitDone},
        {"restore", "DEVRESTORE:", true, refuse, ExitLogger},
        {"restore", "DEVRESTORE:", false, refuse, ExitLogger},
        {"restore", "DEVRESTORE:", true, stayQuiet, ExitLogger},
        {"restore", "DEVRESTORE:", false, stayQuiet, ExitLogger},
        {"restore", "DEVRESTORE:", false, behave, ExitDone},
        {"regenerate-pdf", "REGENPDF:", true, refuse, ExitLogger},
        {"regenerate-pdf", "REGENPDF:", false, refuse, ExitLogger},
        {"regenerate-pdf", "REGENPDF:", true, stayQuiet, ExitLogger},
        {"regenerate-pdf", "REGENPDF:", false, stayQuiet, ExitLogger},
        {"regenerate-pdf", "REGENPDF:", true, behave, ExitDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.hid ? " over HID" : " over serial") +
                     " expecting " + std::to_string(c.exitCode));
        // A new desk for each row, so that neither a fault nor a setting changed by one command
        // reaches the next.
        SimulatorDesk bench;
        CliRunner cli(bench);
        SimulatedLogger& logger = c.hid ? bench.plugHid() : bench.plugSerial();
        c.misbehave(logger, c.name);

        const CliRunner::Result result = cli.run(withYes(c.command));

        EXPECT_EQ(result.code, c.exitCode) << result.err.toStdString();
        if (c.exitCode != ExitDone) {
            // The exit code alone does not tell which exchange failed, so the message has to name
            // it: a refused mode2 mentions SETMODE: on the error stream.
            EXPECT_TRUE(result.err.contains(c.name)) << result.err.toStdString();
        }
    }
}

TEST(MaintenanceExitCodes, NoLoggerExitsFour) {
    for (const char* command : {"mode2", "restore", "regenerate-pdf"}) {
        SimulatorDesk bench;
        CliRunner cli(bench);
        // Nothing is plugged into this desk. The --yes keeps a confirmation from standing between
        // the command and its search for a logger.
        EXPECT_EQ(cli.run(withYes(command)).code, ExitNotFound) << command;
    }
}

} // namespace
