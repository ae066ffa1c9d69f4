#pragma once

#include "cli/cli_option.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct CliRun;
class SecretBox;

// A positional argument of a command; only the last ones may be optional.
struct CommandArgument {
    QString name;        // in the usage line: "TEMPLATE.ftpl"
    QString what;        // in a usage error: "write takes one template file"
    QString description; // in the command's help
    ValueKind value = ValueKind::None;
    bool optional = false; // the command's own check says when it is needed
};

// What a command's handler works with: its options as parsed, its positional arguments, and
// the run the global options set up.
struct CommandCall {
    const QCommandLineParser& options;
    const QStringList& arguments;
    const CliRun& run;
    SecretBox& secrets;
};

// One command of kelvane-cli: everything its parsing, its help, its completion, its manual
// entry and its dispatch need.
struct CliCommand {
    QString name;
    QString synopsis;         // its usage after "kelvane-cli"
    QString summary;          // a few words for the list of commands
    QString description;      // one paragraph for its help
    QList<CliOption> options; // its own, beside the global ones
    QList<CommandArgument> arguments;
    // Why the parsed options and arguments do not go together, or nothing; checked before any
    // logger is looked for.
    QString (*misuse)(const QCommandLineParser& options) = nullptr;
    std::function<int(const CommandCall& call)> handler = nullptr;
    // Its entry in the manual page (manual_page.h says how it is marked); the description
    // when empty.
    QString manual = {};
    // The heading of its entry in the manual page; its synopsis up to the first option when
    // empty ("write TEMPLATE.ftpl").
    QString heading = {};
};

// Every command, in the order the help lists them.
const std::vector<CliCommand>& cliCommands();

// "help [COMMAND]", which the help lists after them; it has no handler of its own.
const CliCommand& helpCommand();

// The command of that name, or null.
const CliCommand* findCommand(const QString& name);

// Every command's name.
QStringList commandNames();
