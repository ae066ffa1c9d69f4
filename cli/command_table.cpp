#include "cli/command_table.h"

#include "cli/cli_commands.h"
#include "cli/doctor/doctor.h"
#include "cli/platform_conventions.h"

#include <QTextStream>
#include <algorithm>
#include <optional>

namespace {

const QCommandLineOption
    deviceOption(QStringList{"device", "d"},
                 "The logger: a list index, a device path or port name, or a device ID.", "SEL");
const QCommandLineOption outputOption(QStringList{"output", "o"},
                                      "Save the settings as a template file.", "FILE.ftpl");
const QCommandLineOption showPasswordOption(QStringList{"show-password"}, "Show the PDF password.");
const QCommandLineOption noPasswordOption(
    QStringList{"no-password"},
    "Save the template without the PDF password; a write of it keeps the logger's own.");
const QCommandLineOption passwordFileOption(
    QStringList{"pdf-password-file"},
    "Take the PDF password from the first line of FILE (\"-\": standard input, read without "
    "echo on a terminal) in place of the template's; it must not be empty.",
    "FILE");
const QCommandLineOption clearPasswordOption(
    QStringList{"clear-pdf-password"},
    "Clear the logger's PDF password (without it, a template that carries no password leaves "
    "the logger's own).");
const QCommandLineOption allOption(QStringList{"all"}, "Write every attached logger.");
const QCommandLineOption noVerifyOption(QStringList{"no-verify"}, "Do not read the settings back.");
const QCommandLineOption logOption(QStringList{"log"},
                                   "Append one CSV row per logger to this file.", "RUNS.csv");
const QCommandLineOption noBomOption(
    QStringList{"log-no-bom"},
    "Start a new run log without the UTF-8 byte-order mark that spreadsheets on Windows need to "
    "show its text (Linux writes none).");
const QCommandLineOption countOption(QStringList{"count"}, "End after this many loggers.", "N");
const QCommandLineOption yesOption(QStringList{"yes", "y"},
                                   "Go on without asking (the question needs a terminal).");

const CommandArgument templateArgument{QStringLiteral("TEMPLATE.ftpl"),
                                       QStringLiteral("template file"),
                                       QStringLiteral("The template file (.ftpl).")};

const QString maintenanceExits = QStringLiteral(
    " Exits with 3 when the logger refuses the command or does not answer, and with 4 when no "
    "logger is attached.");

std::optional<QString> valueOf(const QCommandLineParser& options,
                               const QCommandLineOption& option) {
    return options.isSet(option) ? std::optional<QString>(options.value(option)) : std::nullopt;
}

// A whole number from 1 up, or nothing.
std::optional<int> positiveNumber(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber && number >= 1 ? std::optional<int>(number) : std::nullopt;
}

QString readMisuse(const QCommandLineParser& options) {
    if (options.isSet(outputOption) && options.value(outputOption).isEmpty()) {
        return QStringLiteral("--output needs a file name");
    }
    if (options.isSet(noPasswordOption) && !options.isSet(outputOption)) {
        return QStringLiteral("--no-password goes with --output");
    }
    return {};
}

// The PDF password's options of write and provision: one password file at most, and either
// a password or its clearing.
QString passwordMisuse(const QCommandLineParser& options) {
    if (options.values(passwordFileOption).size() > 1) {
        return QStringLiteral("--pdf-password-file is given more than once");
    }
    if (options.isSet(passwordFileOption) && options.isSet(clearPasswordOption)) {
        return QStringLiteral("--pdf-password-file and --clear-pdf-password exclude each other");
    }
    return {};
}

QString writeMisuse(const QCommandLineParser& options) {
    if (options.isSet(allOption) && options.isSet(deviceOption)) {
        return QStringLiteral("--device and --all exclude each other");
    }
    return passwordMisuse(options);
}

QString provisionMisuse(const QCommandLineParser& options) {
    if (!options.isSet(logOption)) {
        return QStringLiteral("provision needs --log RUNS.csv");
    }
    if (const QString misuse = passwordMisuse(options); !misuse.isEmpty()) {
        return misuse;
    }
    if (options.isSet(countOption) && !positiveNumber(options.value(countOption))) {
        return QStringLiteral("--count takes a number from 1 up");
    }
    return {};
}

int list(const CommandCall& call) {
    return runList(call.run);
}

int read(const CommandCall& call) {
    return runRead(call.run,
                   {valueOf(call.options, deviceOption), valueOf(call.options, outputOption),
                    call.options.isSet(showPasswordOption), call.options.isSet(noPasswordOption)},
                   call.secrets);
}

int write(const CommandCall& call) {
    return runWrite(call.run,
                    {call.arguments.front(), valueOf(call.options, deviceOption),
                     call.options.isSet(allOption), !call.options.isSet(noVerifyOption),
                     valueOf(call.options, passwordFileOption),
                     call.options.isSet(clearPasswordOption)},
                    call.secrets);
}

int provision(const CommandCall& call) {
    const std::optional<QString> count = valueOf(call.options, countOption);
    return runProvision(call.run,
                        {call.arguments.front(), call.options.value(logOption),
                         count ? positiveNumber(*count) : std::nullopt,
                         valueOf(call.options, passwordFileOption),
                         call.options.isSet(clearPasswordOption),
                         newRunLogHasByteOrderMark(kThisPlatform, call.options.isSet(noBomOption))},
                        call.secrets);
}

template <Maintenance command> int maintain(const CommandCall& call) {
    const bool confirmed = command == Maintenance::RegeneratePdf || call.options.isSet(yesOption);
    return runMaintenance(call.run, command, valueOf(call.options, deviceOption), confirmed);
}

int doctor(const CommandCall& call) {
    QString report;
    QTextStream stream(&report);
    const int code = runDoctor(
        DoctorEnv{QStringLiteral("/"), call.run.backend.serial(), &call.run.backend.hid()}, stream,
        call.run.json);
    stream.flush();
    call.run.io.print(report);
    return code;
}

std::vector<CliCommand> makeCommands() {
    return {
        {QStringLiteral("list"),
         QStringLiteral("list"),
         QStringLiteral("lists every attached logger"),
         QStringLiteral("Prints every attached logger, one per line: index, link, device path or "
                        "port, ID pair or port description, device ID; with --json, a JSON array "
                        "of them."),
         {},
         {},
         nullptr,
         list},
        {QStringLiteral("read"),
         QStringLiteral(
             "read [--device SEL] [--output FILE.ftpl [--no-password]] [--show-password]"),
         QStringLiteral("prints a logger's settings or saves them as a template"),
         QStringLiteral("Prints the logger's settings as a table, as JSON with --json, or saves "
                        "them as a template file with --output. The PDF password is left out "
                        "of the table and JSON unless --show-password is given; in the template "
                        "it is protected for this user on this computer, or left out with "
                        "--no-password, so that the template opens on any desk and a write of "
                        "it keeps each logger's own password."),
         {deviceOption, outputOption, noPasswordOption, showPasswordOption},
         {},
         readMisuse,
         read},
        {QStringLiteral("write"),
         QStringLiteral("write TEMPLATE.ftpl [--device SEL | --all] [--no-verify] "
                        "[--pdf-password-file FILE | --clear-pdf-password]"),
         QStringLiteral("writes a template into one logger or every one"),
         QStringLiteral("Reads the logger, takes the template's settings over what it holds (the "
                        "stop-button flag and the start time stay the logger's), checks them as "
                        "the window does, writes them with the clock of this computer in the "
                        "template's time zone, and reads them back to compare. The template's PDF "
                        "password opens only for the user and computer that saved it; elsewhere "
                        "give it with --pdf-password-file. A template without a password leaves "
                        "the logger's own; only --clear-pdf-password clears it."),
         {deviceOption, allOption, noVerifyOption, passwordFileOption, clearPasswordOption},
         {templateArgument},
         writeMisuse,
         write},
        {QStringLiteral("provision"),
         QStringLiteral("provision TEMPLATE.ftpl --log RUNS.csv [--count N] "
                        "[--pdf-password-file FILE | --clear-pdf-password]"),
         QStringLiteral("writes every logger plugged in, one run log row each"),
         QStringLiteral(
             "A station for loggers plugged in one after another (or several at a time on a "
             "hub). Each logger is noticed within a second, written from the template and read "
             "back as write does, gets a PASS or FAIL line and one row in the run log, and is "
             "not touched again until it has been unplugged. %1 ends after the loggers in "
             "progress; --count ends after N loggers. When a row cannot be written, the station "
             "takes no new logger, finishes those in progress, lists the loggers missing from "
             "the run log and exits with 7. The run log says where the PDF password came from "
             "(the template, a file, standard input, the logger's own kept, or cleared), never "
             "the password.")
             .arg(stopKeysText(kThisPlatform)),
         {logOption, countOption, passwordFileOption, clearPasswordOption, noBomOption},
         {templateArgument},
         provisionMisuse,
         provision},
        {QStringLiteral("regenerate-pdf"),
         QStringLiteral("regenerate-pdf [--device SEL]"),
         QStringLiteral("makes the logger generate its PDF report again"),
         QStringLiteral("Makes the logger generate its PDF report again.") + maintenanceExits,
         {deviceOption},
         {},
         nullptr,
         maintain<Maintenance::RegeneratePdf>},
        {QStringLiteral("restore"),
         QStringLiteral("restore [--device SEL] [--yes]"),
         QStringLiteral("restores the logger's factory settings"),
         QStringLiteral("Restores the logger's factory settings, keeping its identity and clock; "
                        "over USB HID the logger is then reset. Asks first on a terminal and goes "
                        "on only on \"y\"; --yes skips the question, which a run without a "
                        "terminal needs (without it, it exits with 1 and sends nothing).") +
             maintenanceExits,
         {deviceOption, yesOption},
         {},
         nullptr,
         maintain<Maintenance::Restore>},
        {QStringLiteral("mode2"),
         QStringLiteral("mode2 [--device SEL] [--yes]"),
         QStringLiteral("switches the logger to mode 2"),
         QStringLiteral("Switches the logger to mode 2. Asks first on a terminal and goes on only "
                        "on \"y\"; --yes skips the question, which a run without a terminal "
                        "needs (without it, it exits with 1 and sends nothing).") +
             maintenanceExits,
         {deviceOption, yesOption},
         {},
         nullptr,
         maintain<Maintenance::Mode2>},
        {QStringLiteral("doctor"),
         QStringLiteral("doctor"),
         QStringLiteral("tells why a logger is not found"),
         QStringLiteral("Lists every attached logger and whether this user can open it, with "
                        "the commands that fix what stands in the way."),
         {},
         {},
         nullptr,
         doctor},
    };
}

} // namespace

const std::vector<CliCommand>& cliCommands() {
    static const std::vector<CliCommand> commands = makeCommands();
    return commands;
}

const CliCommand* findCommand(const QString& name) {
    const std::vector<CliCommand>& commands = cliCommands();
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [&](const CliCommand& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

QStringList commandNames() {
    QStringList names;
    for (const CliCommand& command : cliCommands()) {
        names.append(command.name);
    }
    return names;
}
