// "kelvane-cli completion SHELL": its usage errors, and the scripts it prints offering every
// command and, under each command, every option that command takes.
#include "cli/exit_codes.h"
#include "tests/cli/cli_runner.h"
#include "tests/protocol/qstring_printing.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks the printed completion scripts as text, without running a shell: regular expressions pull
// the offered options out of each script, and a table in this file says which options belong to
// which command. The last test ties them together: for each shell it fetches the script once,
// hands it with each command name to that shell's extractor, and compares the result with the
// command's own options plus the global ones. The extractors rely on the scripts' exact layout,
// down to indentation and quoting, so a new layout must be matched here. A pattern that stops
// matching shows up as missing options wherever the table expects some.
class CompletionCommand : public ::testing::Test {
  protected:
    // Declared before cli, which is built from it: members are initialized in this order and
    // destroyed in reverse.
    SimulatorDesk bench;
    CliRunner cli{bench};
};

struct UsageCase {
    QStringList arguments;
    // The expected first line of standard error, without the leading "kelvane-cli: " and the line
    // end.
    const char* cause;
};

TEST_F(CompletionCommand, AMissingOrUnknownShellIsAUsageErrorThatNamesTheShells) {
    // "Bash" pins that shell names are case-sensitive. An empty argument still counts as a shell
    // given, so it gets the unknown-shell message and not the one about a missing shell.
    const UsageCase cases[] = {
        {{"completion"}, "completion takes one shell (bash, zsh or fish)"},
        {{"completion", "bash", "zsh"}, "completion takes one shell (bash, zsh or fish)"},
        {{"completion", "tcsh"},
         "there is no completion for the shell \"tcsh\"; give one of bash, zsh, fish"},
        {{"completion", "Bash"},
         "there is no completion for the shell \"Bash\"; give one of bash, zsh, fish"},
        {{"--json", "completion", ""},
         "there is no completion for the shell \"\"; give one of bash, zsh, fish"},
    };
    for (const UsageCase& usage : cases) {
        SCOPED_TRACE(usage.arguments.join(' ').toStdString());
        const CliRunner::Result result = cli.run(usage.arguments);
        EXPECT_EQ(result.code, ExitUsage);
        // The "\n" makes the cause end its line, so extra words after it would fail the test.
        EXPECT_TRUE(result.err.startsWith(QString("kelvane-cli: ") + usage.cause + "\n"))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("Try \"kelvane-cli completion --help\"."));
        // The bash script's function name contains "kelvane_cli" with an underscore, so this tells
        // a leaked script from other output that may name the program.
        EXPECT_FALSE(result.out.contains("kelvane_cli")) << result.out.toStdString();
    }
}

TEST_F(CompletionCommand, EachShellGetsItsOwnScriptOnStandardOutput) {
    // Each mark has to occur in its own shell's script and in neither of the other two; the inner
    // loop checks the second half.
    const std::pair<const char*, const char*> shells[] = {
        {"bash", "complete -F _kelvane_cli kelvane-cli"},
        {"zsh", "#compdef kelvane-cli"},
        {"fish", "complete -c kelvane-cli -f"},
    };
    for (const auto& [shell, mark] : shells) {
        SCOPED_TRACE(shell);
        const CliRunner::Result result = cli.run({"completion", shell});
        ASSERT_EQ(result.code, ExitDone) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(mark));
        for (const auto& [other, otherMark] : shells) {
            // Converting one side to QString compares the text; two const char* would compare
            // addresses.
            if (QString(other) != shell) {
                EXPECT_FALSE(result.out.contains(otherMark)) << other;
            }
        }
    }
}

// The commands and, for each, the options it takes besides the global ones.
const std::vector<std::pair<QString, QStringList>> commandOptions = {
    {"list", {}},
    {"read", {"-d", "--device", "-o", "--output", "--show-password", "--no-password"}},
    {"write",
     {"-d", "--device", "--all", "--no-verify", "--pdf-password-file", "--clear-pdf-password"}},
    {"provision",
     {"--log", "--count", "--pdf-password-file", "--clear-pdf-password", "--log-no-bom"}},
    {"regenerate-pdf", {"-d", "--device"}},
    {"restore", {"-d", "--device", "-y", "--yes"}},
    {"mode2", {"-d", "--device", "-y", "--yes"}},
    {"doctor", {}},
    {"completion", {}},
    {"help", {}},
};

// Short and long spellings are separate entries because the extractors return each spelling on its
// own.
const QStringList globalOptions = {"--simulate",     "--json", "-v",     "--verbose",  "--progress",
                                   "--arrive-every", "-h",     "--help", "--help-all", "-V",
                                   "--version"};

// Builds the pool for the negative check: each option that belongs to at least one command, to be
// looked for under the commands that do not take it.
QStringList everyOwnOption() {
    QStringList options;
    for (const auto& [command, own] : commandOptions) {
        options += own;
    }
    // Several commands share options: -d and --device, for example, stand in five of the lists.
    options.removeDuplicates();
    return options;
}

// The options a bash script offers after `command`: its own list and the global one.
QStringList bashOptions(const QString& script, const QString& command) {
    QStringList words;
    // Matches an arm on one line, such as `  read) echo "-d --device" ;;`, and captures the words
    // between the quotes.
    const QRegularExpression own(
        QStringLiteral("\n +%1\\) echo \"([^\"]*)\" ;;").arg(QRegularExpression::escape(command)));
    // A command without an arm of its own is no error here; it then offers the global options
    // alone.
    if (const QRegularExpressionMatch match = own.match(script); match.hasMatch()) {
        words += match.captured(1).split(' ');
    }
    const QRegularExpression global(QStringLiteral("\n_kelvane_cli_global_options=\"([^\"]*)\""));
    // Without the variable the capture is empty and the split gives one empty word, so the test
    // reports the global options as missing.
    words += global.match(script).captured(1).split(' ');
    return words;
}

// The arm of a zsh script's "case $words[1]" that `command` takes.
QString zshArm(const QString& script, const QString& command) {
    // The command's own arm has to be tried before the "*" arm, which stands in only for commands
    // without one.
    for (const QString& pattern : {command, QStringLiteral("*")}) {
        // Escaping makes "*" a literal star. The lazy group stops at the first ";;" line of this
        // indentation, and the dot has to match line ends because an arm's body spans several
        // lines.
        const QRegularExpression arm(QStringLiteral("\n        %1\\)\n(.*?)\n          ;;")
                                         .arg(QRegularExpression::escape(pattern)),
                                     QRegularExpression::DotMatchesEverythingOption);
        if (const QRegularExpressionMatch match = arm.match(script); match.hasMatch()) {
            return match.captured(1);
        }
    }
    return {};
}

// The option names in one command's _arguments of a zsh script, and the global ones.
QStringList zshOptions(const QString& script, const QString& command) {
    const QRegularExpression global(QStringLiteral("\n  global=\\(\n(.*?)\n  \\)"),
                                    QRegularExpression::DotMatchesEverythingOption);
    const QString part = zshArm(script, command);
    QString specs = part;
    // The global specs count only if the arm refers to them, so an arm without "$global" is read
    // as offering none.
    if (part.contains("$global")) {
        specs += global.match(script).captured(1);
    }
    // A name stands after the exclusions, alone or in braces, and before its description.
    QStringList names;
    // The character after a name is only looked at, not consumed: in `{-y,--yes}` the comma ends
    // -y and must still be there to introduce --yes.
    const QRegularExpression name(
        QStringLiteral("(?:^|[\\s{,)'])(--?[a-zA-Z][a-z0-9-]*)(?=[+=,}'])"));
    for (auto it = name.globalMatch(specs); it.hasNext();) {
        names.append(it.next().captured(1));
    }
    // Names inside an exclusion list are not offered by it.
    const QRegularExpression exclusions(QStringLiteral("'\\([^)]*\\)'"));
    // From a spec such as `'(-d --device)'{-d+,--device=}'[text]'` the quoted group is cut first,
    // leaving `{-d+,--device=}'[text]'`, which gives -d and --device.
    QString withoutExclusions = specs;
    withoutExclusions.remove(exclusions);
    QStringList offered;
    for (auto it = name.globalMatch(withoutExclusions); it.hasNext();) {
        offered.append(it.next().captured(1));
    }
    offered.removeDuplicates();
    return offered;
}

// The options a fish script offers once `command` was seen: the lines without a condition and
// the lines whose condition names the command.
QStringList fishOptions(const QString& script, const QString& command) {
    QStringList names;
    for (const QString& line : script.split('\n')) {
        // Lines without a long option, such as those that offer the command names, are passed
        // over.
        if (!line.startsWith("complete -c kelvane-cli ") || !line.contains(" -l ")) {
            continue;
        }
        const QRegularExpression condition(
            QStringLiteral("-n '__fish_seen_subcommand_from ([^']*)'"));
        const QRegularExpressionMatch seen = condition.match(line);
        // A line without a condition applies to each command. The condition's list is split into
        // words so that a command matches only as a whole name.
        if (seen.hasMatch() && !seen.captured(1).split(' ').contains(command)) {
            continue;
        }
        // Turns fish's spelling into the one typed: " -s d" becomes "-d" and " -l device" becomes
        // "--device".
        const QRegularExpression flag(QStringLiteral(" -([sl]) ([a-zA-Z][a-z0-9-]*)"));
        for (auto it = flag.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            names.append((match.captured(1) == "s" ? "-" : "--") + match.captured(2));
        }
    }
    return names;
}

TEST_F(CompletionCommand, EveryScriptOffersEachCommandAndExactlyTheOptionsItTakes) {
    // The three extractors share one signature, so a single loop can check each shell by the same
    // rules.
    const std::pair<const char*, QStringList (*)(const QString&, const QString&)> shells[] = {
        {"bash", bashOptions}, {"zsh", zshOptions}, {"fish", fishOptions}};
    for (const auto& [shell, optionsOffered] : shells) {
        const QString script = cli.run({"completion", shell}).out;
        for (const auto& [command, own] : commandOptions) {
            SCOPED_TRACE(std::string(shell) + " " + command.toStdString());
            // The name must stand between delimiters, so that "read" inside a longer word does not
            // count as offering the command.
            EXPECT_TRUE(script.contains(
                QRegularExpression(QStringLiteral("(^|[\\s'\"(])%1([\\s:'\")]|$)").arg(command))));
            const QStringList offered = optionsOffered(script, command);
            // help takes no option of its own in zsh's completion, nor the global ones.
            const QStringList expected =
                command == "help" && QString(shell) == "zsh" ? QStringList{} : own + globalOptions;
            for (const QString& option : expected) {
                EXPECT_TRUE(offered.contains(option)) << option.toStdString();
            }
            // The other direction: an option of another command must not leak in, as -d would
            // under list.
            for (const QString& option : everyOwnOption()) {
                if (!expected.contains(option)) {
                    EXPECT_FALSE(offered.contains(option)) << option.toStdString();
                }
            }
        }
    }
}

} // namespace
