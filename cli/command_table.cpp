/*
 * Holds the table that drives the command line: a row has a command's words for help and manual,
 * its options and arguments, a check of how they are combined and the function that runs it. A
 * check gets the parsed options and returns a message, or an empty string when it finds nothing
 * wrong. It must come before the run function, which takes its first argument and a valid count
 * for granted. The run functions turn the parser's answers into the settings of the function that
 * does the work and return its exit code. The table is built on first use and then stays as it is.
 */
#include "cli/command_table.h"

#include "cli/audit_command.h"
#include "cli/cli_commands.h"
#include "cli/command_options.h"
#include "cli/completion_script.h"
#include "cli/doctor/doctor.h"
#include "cli/exit_codes.h"
#include "cli/platform_conventions.h"
#include "commands/maintenance_commands.h"

#include <QTextStream>
#include <algorithm>
#include <optional>

namespace {

// This reference and the texts below are set up during program start and are read by
// makeCommands(). The table must therefore not be asked for from another file's static
// initializer, which could run before them.
const CommandOptions& commandOption = commandOptions();

// Shared by `write` and `provision`, the two commands that take a template.
const CommandArgument templateArgument{
    QStringLiteral("TEMPLATE.ftpl"), QStringLiteral("template file"),
    QStringLiteral("The template file (.ftpl)."), ValueKind::Template};

// The help's and the manual's words on a maintenance command that asks first, and on every
// maintenance command's exit codes.
const QString maintenanceAsks = QStringLiteral(
    " Asks first on a terminal and goes on only on \"y\"; --yes skips the question, which a run "
    "without a terminal needs (without it, it exits with 1 and sends nothing).");
// These texts begin with a space because maintenanceEntry() appends them straight to a command's
// own sentence.
const QString maintenanceExits =
    QStringLiteral(" Exits with 3 when the logger refuses the command or does not answer, and with "
                   "4 when no logger is attached. A command that went out but whose audit record "
                   "could not be ended exits with 10.");
// The manual's wording of the two texts above, with its backtick markup. Both versions state the
// same exit codes and the same rule on --yes, so a change to one belongs in the other too.
const QString maintenanceAsksManual = QStringLiteral(
    " It changes the logger, so on a terminal it names the logger and asks first, and goes on only "
    "on `y`; `--yes` (`-y`) goes on without asking. Without a terminal to ask on and without "
    "`--yes` it sends nothing and exits with status 1.");
const QString maintenanceExitsManual =
    QStringLiteral(" It exits with status 3 when the logger refuses the command or gives no reply "
                   "of its own, and 4 when no logger is attached. A command that went out but "
                   "whose audit record could not be ended exits with status 10.");

// Keeps an option that was not given apart from one given with an empty value: no --output yields
// nothing, while "--output=" yields an empty string. An option given several times yields its last
// value.
std::optional<QString> valueOf(const QCommandLineParser& options,
                               const QCommandLineOption& option) {
    return options.isSet(option) ? std::optional<QString>(options.value(option)) : std::nullopt;
}

// A whole number from 1 up, or nothing.
std::optional<int> positiveNumber(const QString& text) {
    // toInt() also fails on a number too large for an int, so "2147483648" yields nothing, just as
    // "0", "-3" and "3x" do.
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber && number >= 1 ? std::optional<int>(number) : std::nullopt;
}

// "--device and --all exclude each other" when `option` is given with an option it does not go
// with; every option it names must be one the parser knows.
QString exclusionMisuse(const QCommandLineParser& options, const CliOption& option) {
    // A conflict needs both options, so looking from the side of the one that lists the exclusions
    // is enough; the other option need not name this one.
    if (!options.isSet(option)) {
        return {};
    }
    // The excluded names have no dashes, which is why the message adds them for %2 and not for %1.
    // The first conflict found is the one reported.
    for (const QString& excluded : option.facts().excludes) {
        if (options.isSet(excluded)) {
            return QStringLiteral("%1 and --%2 exclude each other")
                .arg(option.longName(), excluded);
        }
    }
    return {};
}

QString readMisuse(const QCommandLineParser& options) {
    // Catches "--output=" and an empty argument from a shell variable that is not set. Without
    // this, runRead() would get an empty file name as if one had been chosen.
    if (options.isSet(commandOption.output) && options.value(commandOption.output).isEmpty()) {
        return QStringLiteral("--output needs a file name");
    }
    // The password is left out of the template file, so without --output the option would have
    // nothing to act on. The printed settings have their own option, --show-password.
    if (options.isSet(commandOption.noPassword) && !options.isSet(commandOption.output)) {
        return QStringLiteral("--no-password goes with --output");
    }
    return {};
}

// The PDF password's options of write and provision: one password file at most, and either
// a password or its clearing.
QString passwordMisuse(const QCommandLineParser& options) {
    // value() would quietly take the last of several files, so the number of values is checked
    // before anything uses one.
    if (options.values(commandOption.passwordFile).size() > 1) {
        return QStringLiteral("--pdf-password-file is given more than once");
    }
    return exclusionMisuse(options, commandOption.passwordFile);
}

QString writeMisuse(const QCommandLineParser& options) {
    // --device is checked against --all here and not in the other commands, because `write` is the
    // one that offers --all in this table and the parser must know the names it is asked for.
    if (const QString misuse = exclusionMisuse(options, commandOption.device); !misuse.isEmpty()) {
        return misuse;
    }
    return passwordMisuse(options);
}

// Reports the first problem only: a missing --log, then the password options, then the count.
QString provisionMisuse(const QCommandLineParser& options) {
    if (!options.isSet(commandOption.log)) {
        return QStringLiteral("provision needs --log RUNS.csv");
    }
    if (const QString misuse = passwordMisuse(options); !misuse.isEmpty()) {
        return misuse;
    }
    // This test keeps a bad count from meaning "no limit". provision() below turns the text into a
    // number with the same function, and a count of "0" would come out there as nothing, the same
    // as no --count at all.
    if (options.isSet(commandOption.count) && !positiveNumber(options.value(commandOption.count))) {
        return QStringLiteral("--count takes a number from 1 up");
    }
    return {};
}

int list(const CommandCall& call) {
    return runList(call.run);
}

int read(const CommandCall& call) {
    // The fields are filled by position: device, output, show password, no password. The last two
    // are both bool, so swapping them would still compile; note that the command's option list
    // further down has them the other way round.
    return runRead(call.run,
                   {valueOf(call.options, commandOption.device),
                    valueOf(call.options, commandOption.output),
                    call.options.isSet(commandOption.showPassword),
                    call.options.isSet(commandOption.noPassword)},
                   call.secrets);
}

// front() needs a template argument to be there. writeMisuse() does not look at the arguments, so
// their number has to be checked before this is called.
int write(const CommandCall& call) {
    // The fourth field says whether to verify, the opposite of the option, hence the negation:
    // without --no-verify it is true and the settings are read back.
    return runWrite(call.run,
                    {call.arguments.front(), valueOf(call.options, commandOption.device),
                     call.options.isSet(commandOption.all),
                     !call.options.isSet(commandOption.noVerify),
                     valueOf(call.options, commandOption.passwordFile),
                     call.options.isSet(commandOption.clearPassword)},
                    call.secrets);
}

int provision(const CommandCall& call) {
    // No --count gives nothing, which runProvision() gets as nothing too. A count that was given
    // has passed provisionMisuse() and gives a number.
    const std::optional<QString> count = valueOf(call.options, commandOption.count);
    // --log is read with value() and not valueOf(), since provisionMisuse() has made sure that it
    // is there. The last field joins the platform and --log-no-bom into one yes or no, so
    // runProvision() gets the decision and not the option.
    return runProvision(
        call.run,
        {call.arguments.front(), call.options.value(commandOption.log),
         count ? positiveNumber(*count) : std::nullopt,
         valueOf(call.options, commandOption.passwordFile),
         call.options.isSet(commandOption.clearPassword),
         newRunLogHasByteOrderMark(kThisPlatform, call.options.isSet(commandOption.noBom))},
        call.secrets);
}

// The command-line entry of a maintenance command, made from its row.
CliCommand maintenanceEntry(const MaintenanceCommand& command) {
    // A row without a question is a command that does not ask. It then has no --yes in its
    // options, synopsis and texts, and is run as if the question had been answered.
    const bool asks = command.question != nullptr;
    const QString word = QString::fromUtf8(command.word);
    QList<CliOption> options{commandOption.device};
    if (asks) {
        options.append(commandOption.yes);
    }
    // The fields in order: name, synopsis, summary, description, options, arguments, check, run
    // function, manual. The check is null because --device and --yes can be combined freely. For a
    // command that asks, the synopsis is its word followed by " [--device SEL] [--yes]"; for
    // another, the last part is missing.
    return {
        word,
        word + QStringLiteral(" [--device SEL]") + (asks ? QStringLiteral(" [--yes]") : ""),
        QString::fromUtf8(command.summary),
        QString::fromUtf8(command.description) + (asks ? maintenanceAsks : "") + maintenanceExits,
        options,
        {},
        nullptr,
        [&command, asks](const CommandCall& call) {
            // `command` is held by reference, so the row must live as long as the table does. The
            // last argument is true when there is no question to ask or --yes was given; false
            // leaves the question to runMaintenance().
            return runMaintenance(call.run, command, valueOf(call.options, commandOption.device),
                                  !asks || call.options.isSet(commandOption.yes));
        },
        QString::fromUtf8(command.manual) + (asks ? maintenanceAsksManual : "") +
            maintenanceExitsManual};
}

// Collects the whole report in a string and prints it in one piece once the examination is over,
// whatever exit code it ended with.
int doctor(const CommandCall& call) {
    QString report;
    QTextStream stream(&report);
    DeviceBackend& backend = call.run.backend;
    // With simulated loggers both the HID and the serial side come from the backend and no
    // DoctorEnv is made, so this computer's own state is not handed to the examination. Both
    // branches write to the same stream and follow --json alike.
    const int code =
        call.run.simulated
            ? runSimulatedDoctor(backend.hid(), backend.serial(), stream, call.run.json)
            : runDoctor(DoctorEnv{QStringLiteral("/"), backend.serial(), &backend.hid()}, stream,
                        call.run.json);
    stream.flush();
    call.run.io.print(report);
    return code;
}

// The shells there is a completion for, as a choice in words: "bash, zsh or fish", each word
// between `mark`s.
QString shellChoice(const QString& mark = {}) {
    // Takes the last shell off and joins the others with commas: bash, zsh and fish become "bash,
    // zsh" + " or " + "fish". The wording needs at least two shells, and takeLast() needs at least
    // one. With "`" as the mark, each word is set in backticks for the manual.
    QStringList shells;
    for (const QString& shell : completionShells()) {
        shells.append(mark + shell + mark);
    }
    const QString last = shells.takeLast();
    return shells.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// "kelvane-cli completion SHELL" with a shell it has no completion for.
QString completionMisuse(const QCommandLineParser& options) {
    // value(0) gives an empty string when there is no argument, so a missing shell ends in the
    // message below and not in an access past the end of the list. The shell is expected at
    // position 0, so the command's own name must not be among the positional arguments. The
    // comparison is exact: "Bash" is refused.
    const QString shell = options.positionalArguments().value(0);
    if (completionShells().contains(shell)) {
        return {};
    }
    // Both texts are put in by one arg() call, so a "%2" typed as the shell's name is shown as it
    // is and not replaced by the list.
    return QStringLiteral("there is no completion for the shell \"%1\"; give one of %2")
        .arg(shell, completionShells().join(QStringLiteral(", ")));
}

int completion(const CommandCall& call) {
    // Relies on completionMisuse(), which refuses a missing shell as well as an unknown one, so
    // front() has a shell that completionScript() knows.
    call.run.io.print(completionScript(call.arguments.front()));
    return ExitDone;
}

// The order of the rows is the order in which the help and commandNames() show the commands: the
// everyday ones, the maintenance commands, then `doctor`, `audit` and `completion`.
std::vector<CliCommand> makeCommands() {
    // Rows are filled by position, in the order given at maintenanceEntry(). A synopsis is written
    // by hand beside the option list, so a new option goes into both; its brackets must balance,
    // since the help breaks lines only between them. The options are copied from commandOption,
    // which does no harm to the checks above, because the parser finds an option by its name.
    std::vector<CliCommand> commands{
        {QStringLiteral("list"),
         QStringLiteral("list"),
         QStringLiteral("lists every attached logger"),
         QStringLiteral(
             "Prints every attached logger, one per line: index, name (device ID, link and port "
             "or short device name, as the window names it), device path or port, ID pair or "
             "port description, device ID; with --json, a JSON array of them."),
         {},
         {},
         nullptr,
         list,
         QStringLiteral("prints every attached logger, one line each: its index, its name as the "
                        "window's logger question gives it (its device ID, link and port or short "
                        "device name; a HID interface path of Windows as HID (USB)), its device "
                        "path or port name, its vendor/product ID pair or the port's description, "
                        "and its device ID. With `--json`, a JSON array with one object per "
                        "logger, and `[]` when none is attached.")},
        {QStringLiteral("read"),
         QStringLiteral(
             "read [--device SEL] [--output FILE.ftpl [--no-password]] [--show-password]"),
         QStringLiteral("prints a logger's settings or saves them as a template"),
         QStringLiteral(
             "Prints the logger's settings as a table, as JSON with --json, or saves them as a "
             "template file with --output. The PDF password is left out of the table and JSON "
             "unless --show-password is given; in the template it is protected for this user on "
             "this computer, or left out with --no-password, so that the template opens on any "
             "desk and a write of it keeps each logger's own password."),
         {commandOption.device, commandOption.output, commandOption.noPassword,
          commandOption.showPassword},
         {},
         readMisuse,
         read,
         QStringLiteral("reads the settings of one logger and prints them as an aligned table, or "
                        "as a JSON object with `--json`. The PDF password is left out unless "
                        "`--show-password` is given.")},
        {QStringLiteral("write"),
         QStringLiteral("write TEMPLATE.ftpl [--device SEL | --all] [--no-verify] "
                        "[--pdf-password-file FILE | --clear-pdf-password]"),
         QStringLiteral("writes a template into one logger or every one"),
         QStringLiteral(
             "Reads the logger, takes the template's settings over what it holds (the stop-button "
             "flag and the start time stay the logger's), checks them as the window does, writes "
             "them with the clock of this computer in the template's time zone, and reads them "
             "back to compare. The template's PDF password opens only for the user and computer "
             "that saved it; elsewhere give it with --pdf-password-file. A template without a "
             "password leaves the logger's own; only --clear-pdf-password clears it. A logger "
             "written "
             "whose audit record could not be ended fails, and the write exits with 10."),
         {commandOption.device, commandOption.all, commandOption.noVerify,
          commandOption.passwordFile, commandOption.clearPassword},
         {templateArgument},
         writeMisuse,
         write,
         QStringLiteral(
             "reads the logger first, lays the template's settings over what it read (the "
             "stop-button flag and the start time stay the logger's), and applies the window's "
             "input checks: when they fail, the messages go to standard error and nothing is sent. "
             "It then writes the settings, the logger's clock set from this computer's clock in "
             "the template's time zone, reads the logger back and compares: every setting the "
             "logger reports (the start mode and start time among them) must be as written, and "
             "the logger's clock within 5 seconds of this computer's clock in the template's time "
             "zone. A logger written whose audit record could not be ended fails, and the write "
             "exits with status 10.")},
        {QStringLiteral("provision"),
         QStringLiteral("provision TEMPLATE.ftpl --log RUNS.csv [--count N] [--pdf-password-file "
                        "FILE | --clear-pdf-password]"),
         QStringLiteral("writes every logger plugged in, one run log row each"),
         QStringLiteral(
             "A station for loggers plugged in one after another (or several at a time on a hub). "
             "Each logger is noticed within a second, written from the template and read back as "
             "write does, gets a PASS or FAIL line and one row in the run log, and is not touched "
             "again until it has been unplugged. %1 ends after the loggers in progress; --count "
             "ends after N loggers. When a row cannot be written, the station takes no new logger, "
             "finishes those in progress, lists the loggers missing from the run log and exits "
             "with 7. A logger written whose audit record could not be ended gets a FAIL line and "
             "row, and the station exits with 10. The run log says where the PDF password came "
             "from (the template, a file, standard input, the logger's own kept, or cleared), "
             "never "
             "the password.")
             .arg(stopKeysText(kThisPlatform)),
         {commandOption.log, commandOption.count, commandOption.passwordFile,
          commandOption.clearPassword, commandOption.noBom},
         {templateArgument},
         provisionMisuse,
         provision,
         QStringLiteral(
             "a station for loggers plugged in one after another, or several at a time on a hub. "
             "It looks for new loggers every half second, writes each one as `write` does, prints "
             "a PASS or FAIL line with its device ID, appends one row to the run log, and touches "
             "that logger again only after it has been unplugged. A logger unplugged in the middle "
             "of its write is a FAIL row. %1 ends the station once the loggers in progress are "
             "done; a second one stops each logger in progress before its next command, writes its "
             "FAIL row (\"interrupted after N of M settings\" and the settings sent) and exits "
             "with status 130; a third ends the program at once. A logger written whose audit "
             "record could not be ended gets a FAIL line and row, and the station exits with "
             "status "
             "10 (7 when the run log failed too).")
             .arg(stopKeysText(kThisPlatform))},
    };
    // The loop variable must stay a reference: maintenanceEntry() keeps the address of the row for
    // the run function, and the address of a loop copy would be invalid after its turn.
    for (const MaintenanceCommand& command : maintenanceCommands()) {
        commands.push_back(maintenanceEntry(command));
    }
    // Added after the loop, and not in the list above, to come behind the maintenance commands.
    commands.push_back(
        {QStringLiteral("doctor"),
         QStringLiteral("doctor"),
         QStringLiteral("tells why a logger is not found"),
         QStringLiteral("Lists every attached logger and whether this user can open it, with the "
                        "commands that fix what stands in the way. With --simulate it says that "
                        "the loggers are simulated and lists the simulated ones and whether each "
                        "opens, alike on every system."),
         {},
         {},
         nullptr,
         doctor,
         QStringLiteral("tells why a logger is not found. It lists every USB device with one of "
                        "the logger's vendor/product ID pairs and every matching serial port, says "
                        "whether this user can open each one and, when not, why: the node's owner "
                        "and mode, membership of the `dialout` group, whether the udev rule is "
                        "installed. It then prints the commands that fix what it found. With "
                        "`--simulate` it says that the loggers are simulated and examines the "
                        "simulated ones instead, alike on Linux and Windows: no USB device or "
                        "serial port of the computer is looked at.")});
    commands.push_back(auditCommand());
    // The shells named in these texts are taken from completionShells(), the list that
    // completionMisuse() checks against, so a shell added there appears in the help and manual as
    // well. The manual's text asks for them with backticks.
    commands.push_back(
        {QStringLiteral("completion"),
         QStringLiteral("completion SHELL"),
         QStringLiteral("prints the shell completion for %1").arg(shellChoice()),
         QStringLiteral(
             "Prints the completion script of kelvane-cli for SHELL (%1): the commands, their "
             "options, and the files and loggers they take. The package installs it; to load it by "
             "hand, for example in bash: source <(kelvane-cli completion bash).")
             .arg(shellChoice()),
         {},
         {{QStringLiteral("SHELL"), QStringLiteral("shell (%1)").arg(shellChoice()),
           QStringLiteral("The shell: %1.").arg(shellChoice()), ValueKind::Shell}},
         completionMisuse,
         completion,
         QStringLiteral(
             "prints the completion script for <SHELL> (%1): the commands, the options, template "
             "files where a template goes, run logs after `--log`, and after `--device` the device "
             "paths and device IDs that `list` prints (of the simulated loggers when the command "
             "line holds `--simulate`). The package installs them where the shells look for them "
             "(see FILES); `source <(kelvane-cli completion bash)` loads it by hand.")
             .arg(shellChoice(QStringLiteral("`")))});
    return commands;
}

} // namespace

// Stands apart from the table so that its words can be shown like those of any other command. Its
// check and its run function are null, so a caller must deal with `help` itself and not call
// through this row.
const CliCommand& helpCommand() {
    static const CliCommand help{
        QStringLiteral("help"),
        QStringLiteral("help [COMMAND]"),
        QStringLiteral("prints this help or a command's"),
        QStringLiteral("Prints the general help, or the help of COMMAND."),
        {},
        {{QStringLiteral("COMMAND"), QStringLiteral("command name"), QStringLiteral("The command."),
          ValueKind::CommandName}},
        nullptr,
        nullptr,
        QStringLiteral("prints the general help, or with <COMMAND> that command's help (the same "
                       "as `COMMAND --help`). An unknown <COMMAND> is a usage error.")};
    return help;
}

const std::vector<CliCommand>& cliCommands() {
    // Built on the first call and not changed afterwards, so references and pointers to its rows
    // stay valid. Nothing that makeCommands() calls, such as auditCommand() or completionShells(),
    // may ask for this table in turn: entering the initialization of a static again while it is
    // still running is undefined behaviour.
    static const std::vector<CliCommand> commands = makeCommands();
    return commands;
}

// Finds a command by its exact name; "List" does not match "list", and there is no matching by
// first letters. The result is null for an unknown name and for "help" too, which has to be looked
// for separately.
const CliCommand* findCommand(const QString& name) {
    const std::vector<CliCommand>& commands = cliCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CliCommand& command) { return command.name == name; });
    // The address points into the static table, so the caller may keep it and must not delete it.
    return found == commands.end() ? nullptr : &*found;
}

// In the order of the table and without "help"; a caller that offers that name as well has to add
// it.
QStringList commandNames() {
    QStringList names;
    for (const CliCommand& command : cliCommands()) {
        names.append(command.name);
    }
    return names;
}
