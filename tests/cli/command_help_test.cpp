// kelvane-cli's help, its answer to a mistyped command, and "--simulate N" without "=".
#include "cli/exit_codes.h"
#include "cli/global_options.h"
#include "cli/nearest_name.h"
#include "cli/platform_conventions.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// What one command's help lists as its own options.
struct OwnOptions {
    // Goes to the tool as an argument as it stands, and is looked for in the usage lines with a
    // space after it.
    const char* command;
    // Read in two ways: the command's own help must show these, and the help of a command that
    // does not list them must not, so an entry here tightens the checks on the other rows too.
    QStringList options;
    // The help is searched with its runs of white space reduced to single spaces, so a phrase may
    // span wrapped lines but must itself be written with single spaces.
    QStringList saying; // phrases its description holds
};

// Shared by the three rows for regenerate-pdf, restore and mode2. It has to be defined above
// everyCommand, because objects of one source file are initialised in the order they are written
// and the table copies this text.
const QString maintenanceExits =
    "Exits with 3 when the logger refuses the command or does not answer, and with 4 when no "
    "logger is attached.";
const QString maintenanceUnended =
    "A command that went out but whose audit record could not be ended exits with 10.";

// The tests walk this table and do not ask the tool for its commands, so a new command is covered
// once it has a row here.
const std::vector<OwnOptions> everyCommand = {
    {"list", {}, {"every attached logger"}},
    {"read", {"--device", "--output", "--show-password"}, {"template file"}},
    {"write", {"--device", "--all", "--no-verify"}, {"reads them back"}},
    {"provision", {"--log", "--count", "--log-no-bom"}, {"run log"}},
    {"regenerate-pdf",
     {"--device"},
     {"Makes the logger generate its PDF report again.", maintenanceExits, maintenanceUnended}},
    {"restore",
     {"--device", "--yes"},
     {"Restores the logger's factory settings, keeping its identity and clock; over USB HID the "
      "logger is then reset.",
      maintenanceExits, maintenanceUnended}},
    {"mode2",
     {"--device", "--yes"},
     {"Switches the logger to mode 2.", maintenanceExits, maintenanceUnended}},
    {"doctor", {}, {"whether this user can open it"}},
    {"completion", {}, {"completion script of kelvane-cli for SHELL (bash, zsh or fish)"}},
};

// Looked for in the global section of a command's help. These are kept out of the rows above, so
// they do not count as another command's options.
const QStringList globalOptions = {"--simulate", "--json",         "--verbose",
                                   "--progress", "--arrive-every", "--help"};

// The lines of `help` from the line `heading` up to the next empty line.
QString section(const QString& help, const QString& heading) {
    // The line breaks on both sides make the heading match as a whole line, not inside a sentence.
    // A heading on the very first line would not be found, as no break comes before it.
    const qsizetype start = help.indexOf("\n" + heading + "\n");
    if (start < 0) {
        return {};
    }
    // Without an empty line after it, the section runs to the end of the text: a length of -1
    // makes mid() take the rest. The result starts with the break before the heading and leaves
    // out the closing empty line.
    const qsizetype end = help.indexOf("\n\n", start + 1);
    return help.mid(start, end < 0 ? -1 : end - start);
}

// The options another command has and this one has not.
QSet<QString> foreignOptions(const OwnOptions& own) {
    QSet<QString> foreign;
    for (const OwnOptions& other : everyCommand) {
        for (const QString& option : other.options) {
            foreign.insert(option);
        }
    }
    // Taking the command's own options out last handles those that several rows share. For
    // restore, the rows gather nine different options; removing --device and --yes leaves seven,
    // although --device also came in from read and write.
    for (const QString& option : own.options) {
        foreign.remove(option);
    }
    return foreign;
}

// Each test gets a fresh desk with no logger plugged in; a test that needs one calls plugHid().
// The runner keeps a reference to the desk, so the desk is declared first and is destroyed last.
class CommandHelp : public ::testing::Test {
  protected:
    SimulatorDesk bench;
    CliRunner cli{bench};
};

TEST_F(CommandHelp, EachCommandsHelpShowsItsOwnOptionsAndNoneOfAnothers) {
    for (const OwnOptions& own : everyCommand) {
        SCOPED_TRACE(own.command);
        // Help can be asked for in three ways, and the output of this one is the measure for the
        // other two. The ASSERT on its exit code ends the whole test, so the rows after a failing
        // one are not tried.
        const CliRunner::Result asked = cli.run({own.command, "--help"});
        const CliRunner::Result viaHelp = cli.run({"help", own.command});
        const CliRunner::Result beforeCommand = cli.run({"-h", own.command});
        ASSERT_EQ(asked.code, ExitDone) << asked.err.toStdString();
        EXPECT_EQ(viaHelp.code, ExitDone) << viaHelp.err.toStdString();
        EXPECT_EQ(viaHelp.out, asked.out);
        EXPECT_EQ(beforeCommand.out, asked.out);
        EXPECT_TRUE(asked.err.isEmpty()) << asked.err.toStdString();
        EXPECT_TRUE(asked.out.startsWith(QString("Usage: kelvane-cli ") + own.command + " "))
            << asked.out.toStdString();
        // The usage is what comes before the first empty line; with no empty line, left(-1) would
        // give the whole text.
        const QString usage = asked.out.left(asked.out.indexOf("\n\n"));
        EXPECT_TRUE(usage.contains("[global options]")) << usage.toStdString();

        const QString options = section(asked.out, "Options:");
        for (const QString& option : own.options) {
            EXPECT_TRUE(options.contains(option)) << option.toStdString() << " in\n"
                                                  << asked.out.toStdString();
        }
        // The search for foreign options stops at the global heading, since later text may name an
        // option for good reason, as the general help's line for exit code 6 names --device.
        const QString ownPart = asked.out.left(asked.out.indexOf("\nGlobal options"));
        // This is a substring search, so a command's option must not begin with the name of
        // another command's option. --log-no-bom contains --log, which passes because both belong
        // to provision.
        for (const QString& option : foreignOptions(own)) {
            EXPECT_FALSE(ownPart.contains(option)) << option.toStdString() << " in\n"
                                                   << ownPart.toStdString();
        }
        const QString global = section(asked.out, "Global options, before or after the command:");
        for (const QString& option : globalOptions) {
            EXPECT_TRUE(global.contains(option)) << option.toStdString();
        }
        for (const QString& phrase : own.saying) {
            EXPECT_TRUE(asked.out.simplified().contains(phrase)) << phrase.toStdString();
        }
        EXPECT_TRUE(asked.out.contains("\nExit codes:\n"));
    }
}

TEST_F(CommandHelp, TheGeneralHelpListsEveryCommandAndTheExitCodes) {
    for (const QStringList& arguments :
         {QStringList{"help"}, QStringList{"--help"}, QStringList{"help", "--help"}}) {
        const CliRunner::Result help = cli.run(arguments);
        ASSERT_EQ(help.code, ExitDone) << help.err.toStdString();
        // The section keeps the line break after its heading, so the first command listed is also
        // found by the search for a break, two spaces and the name. A name that merely occurs in a
        // description does not count.
        const QString commands = section(help.out, "Commands:");
        for (const OwnOptions& own : everyCommand) {
            EXPECT_TRUE(commands.contains(QString("\n  ") + own.command)) << own.command;
        }
        // Compared with its exact indents and line breaks, unlike the phrases above, so a change
        // to the layout of these two lines has to be made here as well.
        EXPECT_TRUE(help.out.contains(
            "  6  several loggers match; choose one with --device\n"
            "  7  the run log could not be written; the loggers written but not logged are "
            "listed\n"))
            << help.out.toStdString();
    }
}

TEST_F(CommandHelp, VersionPrintsTheToolsVersionAndRunsNothing) {
    const QRegularExpression versionLine(
        QStringLiteral("^kelvane-cli [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$"));
    const CliRunner::Result longForm = cli.run({"--version"});
    ASSERT_EQ(longForm.code, ExitDone) << longForm.err.toStdString();
    EXPECT_TRUE(versionLine.match(longForm.out).hasMatch()) << longForm.out.toStdString();
    EXPECT_TRUE(longForm.err.isEmpty()) << longForm.err.toStdString();
    // With "--version list" the output must equal that of --version alone, which shows that list
    // added nothing.
    for (const QStringList& arguments : {QStringList{"-V"}, QStringList{"--version", "list"}}) {
        const CliRunner::Result other = cli.run(arguments);
        EXPECT_EQ(other.code, ExitDone);
        EXPECT_EQ(other.out, longForm.out) << arguments.join(' ').toStdString();
    }
}

TEST_F(CommandHelp, HelpAllShowsEveryCommandAndRunsNone) {
    // A logger is plugged in so that list would have something to print if it ran; on an empty
    // desk the last check below would prove little.
    bench.plugHid();
    for (const QStringList& arguments :
         {QStringList{"--help-all"}, QStringList{"list", "--help-all"}}) {
        const CliRunner::Result help = cli.run(arguments);
        ASSERT_EQ(help.code, ExitDone) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith("Usage: kelvane-cli [global options] COMMAND"));
        for (const OwnOptions& own : everyCommand) {
            // The leading break asks for a usage line of the command's own, after the general
            // usage that opens the text.
            EXPECT_TRUE(help.out.contains(QString("\nUsage: kelvane-cli ") + own.command + " "))
                << own.command;
        }
        EXPECT_FALSE(help.out.contains("Qt")) << "no options of the toolkit are offered";
        EXPECT_FALSE(help.out.contains("hid ")) << "list did not run";
    }
}

// Help names what stops a write as each platform calls it: a Windows console has no SIGTERM.
TEST_F(CommandHelp, NamesWhatStopsAWriteAsThePlatformCallsIt) {
    // Each row pairs one name the platform's text must hold with one it must not. Linux has two
    // rows because both SIGTERM and SIGHUP are expected there. The platform is passed as an
    // argument, so both wordings are tested on either system.
    struct Case {
        Platform platform;
        const char* named;
        const char* unknown;
    };
    for (const Case& c : {Case{Platform::Windows, "Ctrl-Break", "SIGTERM"},
                          Case{Platform::Linux, "SIGTERM", "Ctrl-Break"},
                          Case{Platform::Linux, "SIGHUP", "Ctrl-Break"}}) {
        EXPECT_TRUE(stopKeysText(c.platform).startsWith("Ctrl-C"));
        EXPECT_TRUE(stopKeysText(c.platform).contains(c.named));
        EXPECT_FALSE(stopKeysText(c.platform).contains(c.unknown));
    }
    const CliRunner::Result help = cli.run({"--help-all"});
    ASSERT_EQ(help.code, 0);
    // The exit codes, and the station's description.
    EXPECT_GE(help.out.simplified().count(stopKeysText(kThisPlatform)), 3)
        << help.out.toStdString();
    // The help is worded for the platform the test was built for, so this check applies on Windows
    // alone; elsewhere SIGTERM is expected in the text.
    if (kThisPlatform == Platform::Windows) {
        EXPECT_FALSE(help.out.contains("SIGTERM")) << help.out.toStdString();
    }
}

TEST_F(CommandHelp, WrappedHelpLinesFitATerminal) {
    QStringList helps = {cli.run({"--help-all"}).out};
    for (const OwnOptions& own : everyCommand) {
        helps.append(cli.run({own.command, "--help"}).out);
    }
    for (const QString& help : helps) {
        // The exit-code table is laid out by hand.
        const QString wrapped = QString(help).remove(section(help, "Exit codes:"));
        for (const QString& line : wrapped.split('\n')) {
            // A line of exactly 80 characters passes and one of 81 fails.
            EXPECT_LE(line.size(), 80) << line.toStdString();
        }
    }
}

struct Mistyped {
    const char* typed;
    const char* suggestion; // null: nothing is close
};

TEST_F(CommandHelp, AnUnknownCommandSuggestsTheNearestOne) {
    // The names that get a suggestion are one edit away: "lst" lacks a letter, "raed" has two
    // neighbours swapped, "Doctor" differs in one capital. "ls" is two edits from "list", half of
    // that name, and gets none; "regenerate" is four short of "regenerate-pdf".
    const std::vector<Mistyped> cases = {
        {"lst", "list"},         {"raed", "read"},  {"provison", "provision"},
        {"retsore", "restore"},  {"mode", "mode2"}, {"Doctor", "doctor"},
        {"regenerate", nullptr}, {"xyz", nullptr},  {"ls", nullptr},
    };
    for (const Mistyped& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const QStringList& arguments : {QStringList{c.typed}, QStringList{"help", c.typed}}) {
            const CliRunner::Result result = cli.run(arguments);
            EXPECT_EQ(result.code, ExitUsage);
            EXPECT_TRUE(result.out.isEmpty());
            const QStringList lines = result.err.split('\n', Qt::SkipEmptyParts);
            // This has to be an ASSERT, as the checks below index both lines. Empty parts are
            // skipped, so the final line break does not count as a third line.
            ASSERT_EQ(lines.size(), 2) << result.err.toStdString();
            QString expected = QString("kelvane-cli: unknown command \"%1\"").arg(c.typed);
            if (c.suggestion != nullptr) {
                expected += QString("; did you mean \"%1\"?").arg(c.suggestion);
            }
            EXPECT_EQ(lines[0], expected);
            EXPECT_EQ(lines[1], "Try \"kelvane-cli --help\".");
        }
    }
}

TEST_F(CommandHelp, HelpTakesOneCommandName) {
    // Both names are real commands, so the refusal comes from their number and not from an unknown
    // name.
    const CliRunner::Result result = cli.run({"help", "list", "read"});
    EXPECT_EQ(result.code, ExitUsage);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("help takes one command name")) << result.err.toStdString();
}

struct Distance {
    const char* a;
    const char* b;
    int edits;
};

TEST(EditDistance, CountsInsertionsDeletionsReplacementsAndSwaps) {
    // A swap of neighbours costs one, so "raed" is 1 from "read" and not 2. "abc" to "ca" is 3
    // because a swapped pair is not edited again: dropping b and then swapping a and c would
    // otherwise make it 2.
    const std::vector<Distance> cases = {
        {"list", "list", 0},      {"", "read", 4},      {"read", "", 4},
        {"lst", "list", 1},       {"lisst", "list", 1}, {"raed", "read", 1},
        {"kitten", "sitting", 3}, {"ab", "ba", 1},      {"abc", "ca", 3},
    };
    for (const Distance& c : cases) {
        EXPECT_EQ(editDistance(c.a, c.b), c.edits) << c.a << " -> " << c.b;
    }
}

struct SimulateForm {
    // Both lists leave out the program name, which the test puts in front.
    QStringList arguments;
    QStringList meaning;
};

TEST(SimulateValue, ABareNumberAfterSimulateIsItsCountAndNothingElseIs) {
    // A number right after --simulate is joined to it, turning two arguments into one. Anything
    // else there, "-3" included, stays an argument of its own and the count becomes 1. A number
    // elsewhere, as in "write 7", is left alone.
    const std::vector<SimulateForm> cases = {
        {{"--simulate", "3", "list"}, {"--simulate=3", "list"}},
        {{"list", "--simulate", "12"}, {"list", "--simulate=12"}},
        {{"--simulate", "list"}, {"--simulate=1", "list"}},
        {{"list", "--simulate"}, {"list", "--simulate=1"}},
        {{"--simulate=3", "list"}, {"--simulate=3", "list"}},
        {{"--simulate", "--json", "list"}, {"--simulate=1", "--json", "list"}},
        {{"--simulate", "-3", "list"}, {"--simulate=1", "-3", "list"}},
        {{"--simulate", "plan.ftpl"}, {"--simulate=1", "plan.ftpl"}},
        {{"write", "7"}, {"write", "7"}},
    };
    for (const SimulateForm& c : cases) {
        QStringList arguments = c.arguments;
        // The program is given by its path but expected back as the bare name, so the rewriting is
        // held to replacing the first argument too.
        arguments.prepend("/usr/bin/kelvane-cli");
        QStringList meaning = c.meaning;
        meaning.prepend("kelvane-cli");
        EXPECT_EQ(withSimulateValue(arguments), meaning) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(CommandHelp, SimulateTakesItsCountWithOrWithoutAnEqualsSign) {
    bench.plugHid();
    for (const QStringList& arguments :
         {QStringList{"--simulate", "3", "list"}, QStringList{"list", "--simulate", "3"}}) {
        const CliRunner::Result result = cli.run(arguments);
        EXPECT_EQ(result.code, ExitDone) << result.err.toStdString();
    }
    // 0 and 65 lie just outside the accepted range of 1 to 64, and the option is tried on both
    // sides of the command.
    for (const QStringList& arguments :
         {QStringList{"--simulate", "0", "list"}, QStringList{"list", "--simulate", "65"}}) {
        const CliRunner::Result result = cli.run(arguments);
        EXPECT_EQ(result.code, ExitUsage);
        EXPECT_TRUE(result.err.startsWith("kelvane-cli: --simulate takes a count from 1 to 64\n"))
            << result.err.toStdString();
    }
}

TEST_F(CommandHelp, ArriveEveryTakesAFiniteCountOfSecondsUpToAnHour) {
    bench.plugHid();
    // Both ends of the range, 0 and 3600, are accepted. NaN needs its own rows because comparisons
    // such as x < 0 and x > 3600 are both false for it, so a check built from those two alone
    // would let it through.
    const struct {
        const char* seconds;
        bool taken;
    } cases[] = {
        {"0", true},     {"0.5", true},     {"3600", true},  {"nan", false},      {"NaN", false},
        {"-nan", false}, {"inf", false},    {"-inf", false}, {"infinity", false}, {"-1", false},
        {"-0.1", false}, {"3600.5", false}, {"1e9", false},  {"soon", false},     {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const CliRunner::Result result =
            cli.run({"--simulate", "--arrive-every", QString::fromLatin1(c.seconds), "list"});
        if (c.taken) {
            EXPECT_EQ(result.code, ExitDone) << result.err.toStdString();
            continue;
        }
        EXPECT_EQ(result.code, ExitUsage);
        // Text that is no number, values out of range and an empty value share this one message.
        EXPECT_TRUE(result.err.startsWith("kelvane-cli: --arrive-every takes seconds (0 to 3600) "
                                          "and goes with --simulate\n"))
            << result.err.toStdString();
    }
}

} // namespace
