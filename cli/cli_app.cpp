#include "cli/cli_app.h"

#include "cli/cli_commands.h"
#include "cli/doctor.h"
#include "cli/exit_codes.h"
#include "seams/trace.h"

#include <QCommandLineParser>
#include <cstdio>
#include <unistd.h>

namespace {

const QString exitCodeHelp = QStringLiteral(
    "Exit codes:\n"
    "  0  done\n"
    "  1  usage: the command line is wrong\n"
    "  2  bad template or input; nothing was sent\n"
    "  3  the logger refused, did not answer, or did not read back what was written\n"
    "  4  no logger found\n"
    "  5  a logger was found but cannot be opened (see \"kelvane-cli doctor\")\n"
    "  6  several loggers match; choose one with --device\n"
    "  7  the run log could not be written; the loggers written but not logged are listed\n"
    "130  stopped by a second Ctrl-C (or SIGTERM) before the write's next command; the\n"
    "     message says which settings were sent\n"
    "write --all: 0 when every logger passed; 2 or 5 when every logger that failed failed\n"
    "alike with that code; 130 when any was stopped; 3 otherwise.\n"
    "Ctrl-C (or SIGTERM) during write or provision finishes the loggers in progress; a\n"
    "second one stops each at its next command and closes its link; a third ends at once.");

const QString commandsHelp = QStringLiteral(
    "Commands:\n"
    "  list                               every attached logger\n"
    "  read [--device SEL] [--output FILE.ftpl] [--show-password]\n"
    "  write TEMPLATE.ftpl [--device SEL | --all] [--no-verify]\n"
    "  provision TEMPLATE.ftpl --log RUNS.csv [--count N]\n"
    "                                     write every logger plugged in, one row each\n"
    "  regenerate-pdf | restore | mode2 [--device SEL]\n"
    "  doctor                             why a logger is not found\n"
    "Run \"kelvane-cli COMMAND --help\" for the options of one command.");

// The options every command takes, before or after its name.
struct GlobalOptions {
    QCommandLineOption simulate{QStringList{"simulate"},
                                "Talk to N simulated loggers (SIM0001, ...) instead of USB; "
                                "--simulate alone means one.",
                                "N"};
    QCommandLineOption json{QStringList{"json"}, "Print results as JSON."};
    QCommandLineOption verbose{QStringList{"v", "verbose"},
                               "Print the trace of every command and reply on standard error."};
    QCommandLineOption progress{QStringList{"progress"},
                                "Print progress on standard error even when it is not a terminal."};
    QCommandLineOption arriveEvery{QStringList{"arrive-every"},
                                   "With --simulate: plug the simulated loggers in one by one, "
                                   "this many seconds apart.",
                                   "SECONDS"};

    void addTo(QCommandLineParser& parser) const {
        parser.addOptions({simulate, json, verbose, progress, arriveEvery});
    }
};

// A bare "--simulate" stands for "--simulate=1": the parser knows no options with an optional
// value.
QStringList withSimulateValue(QStringList arguments) {
    if (!arguments.isEmpty()) {
        arguments.front() = QStringLiteral("kelvane-cli");
    }
    for (QString& argument : arguments) {
        if (argument == QLatin1String("--simulate")) {
            argument = QStringLiteral("--simulate=1");
        }
    }
    return arguments;
}

int usageError(const CliIo& io, const QString& text, const QString& hint) {
    io.error(text);
    io.note(hint);
    return ExitUsage;
}

// The parser's help with "kelvane-cli" and the command as the program in its usage line,
// whatever path the program was started by.
QString helpText(const QCommandLineParser& parser, const QString& program) {
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    const QString usage = QStringLiteral("Usage: ");
    if (text.startsWith(usage) && options > 0) {
        text.replace(usage.size(), options - usage.size(), program);
    }
    return text;
}

// Trace lines go to standard error with -v, nowhere otherwise.
Trace makeTrace(bool verbose, const CliIo& io) {
    if (verbose) {
        return Trace([io](const QString& line) { io.note(QStringLiteral("trace: ") + line); });
    }
    return Trace([](const QString&) {});
}

} // namespace

int runCli(const QStringList& rawArguments, CliIo io, const BackendFactory& makeBackend,
           SecretBox& secrets) {
    const QStringList arguments = withSimulateValue(rawArguments);
    const GlobalOptions global;

    // First pass: the options before the command, and the command's name.
    QCommandLineParser first;
    first.setApplicationDescription(
        QStringLiteral("Reads, writes and maintains USB temperature and humidity loggers.\n\n") +
        commandsHelp + QStringLiteral("\n\n") + exitCodeHelp);
    first.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = first.addHelpOption();
    global.addTo(first);
    first.addPositionalArgument(
        "command", "list, read, write, provision, regenerate-pdf, restore, mode2 or doctor.");
    if (!first.parse(arguments)) {
        return usageError(io, first.errorText(), QStringLiteral("Try \"kelvane-cli --help\"."));
    }
    const QStringList rest = first.positionalArguments();
    if (rest.isEmpty()) {
        if (first.isSet(help)) {
            io.print(helpText(first, QStringLiteral("kelvane-cli")));
            return ExitDone;
        }
        return usageError(io, QStringLiteral("no command given"),
                          helpText(first, QStringLiteral("kelvane-cli")));
    }
    const QString command = rest.front();

    // Second pass: the command's own options, and the global ones once more.
    QCommandLineParser parser;
    const QCommandLineOption commandHelp = parser.addHelpOption();
    global.addTo(parser);
    const QCommandLineOption device(
        {"device", "d"}, "The logger: a list index, a device path or port name, or a device ID.",
        "SEL");
    const QCommandLineOption output({"output", "o"}, "Save the settings as a template file.",
                                    "FILE.ftpl");
    const QCommandLineOption showPassword("show-password", "Show the PDF password.");
    const QCommandLineOption all("all", "Write every attached logger.");
    const QCommandLineOption noVerify("no-verify", "Do not read the settings back.");
    const QCommandLineOption logFile("log", "Append one CSV row per logger to this file.",
                                     "RUNS.csv");
    const QCommandLineOption countOption("count", "End after this many loggers.", "N");
    const bool takesDevice = command != QLatin1String("list") &&
                             command != QLatin1String("doctor") &&
                             command != QLatin1String("provision");
    if (command == QLatin1String("list")) {
        parser.setApplicationDescription(QStringLiteral(
            "kelvane-cli list: every attached logger, one per line: index, link, device path "
            "or port, ID pair or port description, device ID."));
    } else if (command == QLatin1String("read")) {
        parser.setApplicationDescription(QStringLiteral(
            "kelvane-cli read: the logger's settings as a table, as JSON with --json, or as a "
            "template file with --output."));
        parser.addOptions({device, output, showPassword});
    } else if (command == QLatin1String("write")) {
        parser.setApplicationDescription(QStringLiteral(
            "kelvane-cli write: reads the logger, takes the template's settings over what it "
            "holds (the stop-button flag and the start time stay the logger's), checks them as "
            "the window does, writes them with the clock of this computer in the template's "
            "time zone, and reads them back to compare."));
        parser.addPositionalArgument("template", "The template file (.ftpl).");
        parser.addOptions({device, all, noVerify});
    } else if (command == QLatin1String("provision")) {
        parser.setApplicationDescription(QStringLiteral(
            "kelvane-cli provision: a station for loggers plugged in one after another (or "
            "several at a time on a hub). Each logger is noticed within a second, written from "
            "the template and read back as write does, gets a PASS or FAIL line and one row in "
            "the run log, and is not touched again until it has been unplugged. Ctrl-C ends "
            "after the loggers in progress; --count ends after N loggers. When a row cannot be "
            "written, the station takes no new logger, finishes those in progress, lists the "
            "loggers missing from the run log and exits with 7."));
        parser.addPositionalArgument("template", "The template file (.ftpl).");
        parser.addOptions({logFile, countOption});
    } else if (command == QLatin1String("regenerate-pdf") || command == QLatin1String("restore") ||
               command == QLatin1String("mode2")) {
        parser.setApplicationDescription(
            QStringLiteral("kelvane-cli %1: sends the maintenance command to the logger.")
                .arg(command));
        parser.addOptions({device});
    } else if (command == QLatin1String("doctor")) {
        parser.setApplicationDescription(QStringLiteral(
            "kelvane-cli doctor: every attached logger and whether this user can open it, "
            "with the commands that fix it."));
    } else {
        return usageError(io, QStringLiteral("unknown command \"%1\"").arg(command),
                          QStringLiteral("Try \"kelvane-cli --help\"."));
    }
    parser.setApplicationDescription(parser.applicationDescription() + QStringLiteral("\n\n") +
                                     exitCodeHelp);
    QStringList commandArguments = rest.mid(1);
    commandArguments.prepend(QStringLiteral("kelvane-cli %1").arg(command));
    if (!parser.parse(commandArguments)) {
        return usageError(io, parser.errorText(),
                          QStringLiteral("Try \"kelvane-cli %1 --help\".").arg(command));
    }
    if (parser.isSet(commandHelp) || first.isSet(help)) {
        io.print(helpText(parser, QStringLiteral("kelvane-cli %1").arg(command)));
        return ExitDone;
    }

    const auto isSet = [&](const QCommandLineOption& option) {
        return first.isSet(option) || parser.isSet(option);
    };
    std::optional<int> simulated;
    if (isSet(global.simulate)) {
        bool isNumber = false;
        const QString text = parser.isSet(global.simulate) ? parser.value(global.simulate)
                                                           : first.value(global.simulate);
        const int count = text.toInt(&isNumber);
        if (!isNumber || count < 1 || count > 64) {
            return usageError(io, QStringLiteral("--simulate takes a count from 1 to 64"),
                              QStringLiteral("Try \"kelvane-cli --help\"."));
        }
        simulated = count;
    }
    const QStringList positional = parser.positionalArguments();
    const bool takesTemplate =
        command == QLatin1String("write") || command == QLatin1String("provision");
    const int expectedPositional = takesTemplate ? 1 : 0;
    if (positional.size() != expectedPositional) {
        return usageError(
            io,
            expectedPositional == 1
                ? QStringLiteral("%1 takes one template file").arg(command)
                : QStringLiteral("unexpected argument \"%1\"").arg(positional.value(0)),
            QStringLiteral("Try \"kelvane-cli %1 --help\".").arg(command));
    }
    if (command == QLatin1String("read") && parser.isSet(output) &&
        parser.value(output).isEmpty()) {
        return usageError(io, QStringLiteral("--output needs a file name"),
                          QStringLiteral("Try \"kelvane-cli read --help\"."));
    }
    if (command == QLatin1String("write") && parser.isSet(all) && parser.isSet(device)) {
        return usageError(io, QStringLiteral("--device and --all exclude each other"),
                          QStringLiteral("Try \"kelvane-cli write --help\"."));
    }

    std::optional<int> logCount;
    if (command == QLatin1String("provision")) {
        if (!parser.isSet(logFile)) {
            return usageError(io, QStringLiteral("provision needs --log RUNS.csv"),
                              QStringLiteral("Try \"kelvane-cli provision --help\"."));
        }
        if (parser.isSet(countOption)) {
            bool isNumber = false;
            logCount = parser.value(countOption).toInt(&isNumber);
            if (!isNumber || *logCount < 1) {
                return usageError(io, QStringLiteral("--count takes a number from 1 up"),
                                  QStringLiteral("Try \"kelvane-cli provision --help\"."));
            }
        }
    }
    BackendRequest request{simulated, std::nullopt};
    if (isSet(global.arriveEvery)) {
        bool isNumber = false;
        const QString text = parser.isSet(global.arriveEvery) ? parser.value(global.arriveEvery)
                                                              : first.value(global.arriveEvery);
        const double seconds = text.toDouble(&isNumber);
        if (!isNumber || seconds < 0 || seconds > 3600 || !simulated) {
            return usageError(io,
                              QStringLiteral("--arrive-every takes seconds (0 to 3600) and goes "
                                             "with --simulate"),
                              QStringLiteral("Try \"kelvane-cli --help\"."));
        }
        request.arrivalInterval = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    const std::unique_ptr<CliBackend> backend = makeBackend(request);
    Trace trace = makeTrace(isSet(global.verbose), io);
    const bool json = isSet(global.json);
    const bool progress = !json && (isSet(global.progress) || isatty(fileno(stderr)) != 0);
    const CliRun run{io, *backend, trace, json, progress};
    const std::optional<QString> selector = takesDevice && parser.isSet(device)
                                                ? std::optional<QString>(parser.value(device))
                                                : std::nullopt;

    if (command == QLatin1String("list")) {
        return runList(run);
    }
    if (command == QLatin1String("read")) {
        return runRead(
            run,
            {selector,
             parser.isSet(output) ? std::optional<QString>(parser.value(output)) : std::nullopt,
             parser.isSet(showPassword)},
            secrets);
    }
    if (command == QLatin1String("write")) {
        return runWrite(run,
                        {positional.front(), selector, parser.isSet(all), !parser.isSet(noVerify)},
                        secrets);
    }
    if (command == QLatin1String("provision")) {
        return runProvision(run, {positional.front(), parser.value(logFile), logCount}, secrets);
    }
    if (command == QLatin1String("doctor")) {
        return runDoctor(DoctorEnv{QStringLiteral("/"), backend->serial()}, io.out, json);
    }
    const Maintenance maintenance = command == QLatin1String("restore") ? Maintenance::Restore
                                    : command == QLatin1String("mode2")
                                        ? Maintenance::Mode2
                                        : Maintenance::RegeneratePdf;
    return runMaintenance(run, maintenance, selector);
}
