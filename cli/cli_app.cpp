#include "cli/cli_app.h"

#include "cli/audit_db_options.h"
#include "cli/cli_run.h"
#include "cli/command_help.h"
#include "cli/command_table.h"
#include "cli/exit_codes.h"
#include "cli/global_options.h"
#include "cli/json_output.h"
#include "cli/nearest_name.h"
#include "files/data_folder_move.h"
#include "seams/trace.h"
#include "sim/paced_simulation.h"
#include "ui_text/tool_version.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

const QString generalHint = QStringLiteral("Try \"kelvane-cli --help\".");

QString commandHint(const CliCommand& command) {
    return QStringLiteral("Try \"kelvane-cli %1 --help\".").arg(command.name);
}

int usageError(const CliIo& io, const QString& text, const QString& hint) {
    io.error(text);
    io.note(hint);
    return ExitUsage;
}

int unknownCommand(const CliIo& io, const QString& name) {
    QString text = QStringLiteral("unknown command \"%1\"").arg(name);
    if (const std::optional<QString> nearest = nearestName(name, commandNames())) {
        text += QStringLiteral("; did you mean \"%1\"?").arg(*nearest);
    }
    return usageError(io, text, generalHint);
}

int printHelp(const CliIo& io, const QString& text) {
    io.print(text);
    return ExitDone;
}

// "kelvane-cli help [COMMAND]": the general help, or that command's.
int runHelp(const CliIo& io, const QStringList& arguments, const GlobalOptions& global) {
    if (arguments.size() > 1) {
        return usageError(io, QStringLiteral("help takes one command name"), generalHint);
    }
    if (arguments.isEmpty() || arguments.front() == QLatin1String("--help") ||
        arguments.front() == QLatin1String("-h")) {
        return printHelp(io, generalHelp(global));
    }
    const CliCommand* command = findCommand(arguments.front());
    if (command == nullptr) {
        return unknownCommand(io, arguments.front());
    }
    return printHelp(io, commandHelp(*command, global));
}

// The usage error when the positional arguments are not the command's, or empty.
QString argumentMisuse(const CliCommand& command, const QStringList& given) {
    const auto required =
        std::count_if(command.arguments.begin(), command.arguments.end(),
                      [](const CommandArgument& argument) { return !argument.optional; });
    if (given.size() >= required && given.size() <= command.arguments.size()) {
        return {};
    }
    if (command.arguments.isEmpty()) {
        return QStringLiteral("unexpected argument \"%1\"").arg(given.front());
    }
    QStringList whats;
    for (const CommandArgument& argument : command.arguments) {
        whats.append((argument.optional ? QStringLiteral("at most one ") : QStringLiteral("one ")) +
                     argument.what);
    }
    return QStringLiteral("%1 takes %2").arg(command.name, whats.join(QStringLiteral(" and ")));
}

// The options before the command and those after it, read as one.
class ParsedLine {
  public:
    ParsedLine(const QCommandLineParser& before, const QCommandLineParser& after)
        : before_(before), after_(after) {}

    bool isSet(const QCommandLineOption& option) const {
        return before_.isSet(option) || after_.isSet(option);
    }
    // The value given last: after the command when given there.
    QString value(const QCommandLineOption& option) const {
        return after_.isSet(option) ? after_.value(option) : before_.value(option);
    }

  private:
    const QCommandLineParser& before_;
    const QCommandLineParser& after_;
};

// The backend the global options ask for, or the usage error that says why they are wrong.
struct BackendChoice {
    BackendRequest request;
    QString misuse;
};

BackendChoice backendRequest(const ParsedLine& line, const GlobalOptions& global) {
    BackendChoice choice{{std::nullopt, std::nullopt}, {}};
    if (line.isSet(global.simulate)) {
        const std::optional<int> count = simulatedLoggerCount(line.value(global.simulate));
        if (!count) {
            choice.misuse = QStringLiteral("--simulate takes a count from 1 to %1")
                                .arg(PacedSimulation::kMaxLoggers);
            return choice;
        }
        choice.request.simulated = count;
    }
    if (line.isSet(global.arriveEvery)) {
        bool isNumber = false;
        const double seconds = line.value(global.arriveEvery).toDouble(&isNumber);
        // Not a number ("nan") and the infinities are no count of seconds.
        if (!isNumber || !std::isfinite(seconds) || seconds < 0 || seconds > 3600 ||
            !choice.request.simulated) {
            choice.misuse =
                QStringLiteral("--arrive-every takes seconds (0 to 3600) and goes with --simulate");
            return choice;
        }
        choice.request.arrivalInterval =
            std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    return choice;
}

AuditDbOptions auditDbOptions(const ParsedLine& line, const QCommandLineParser& parser,
                              const CliCommand& command, const GlobalOptions& global) {
    const bool takesPdfPassword =
        std::any_of(command.options.begin(), command.options.end(), [](const CliOption& option) {
            return option.longName() == QLatin1String("--pdf-password-file");
        });
    return {line.value(global.auditDb), line.value(global.auditDbPasswordFile),
            takesPdfPassword &&
                parser.values(QStringLiteral("pdf-password-file")).contains(QStringLiteral("-"))};
}

// Trace lines go to standard error with -v, nowhere otherwise.
Trace makeTrace(bool verbose, const CliIo& io) {
    if (verbose) {
        return Trace([io](const QString& line) { io.note(QStringLiteral("trace: ") + line); });
    }
    return Trace([](const QString&) {});
}

// Whether the command line asks for JSON, however else it may be wrong.
bool asksForJson(const QStringList& arguments) {
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    return arguments.mid(0, end < 0 ? arguments.size() : end).contains(QStringLiteral("--json"));
}

// The usage error for arguments that are no text: Qt would read another name than the one
// given.
int notTextError(const CliIo& io, const QStringList& notText) {
    return usageError(io,
                      QStringLiteral("the argument \"%1\" is not UTF-8 text, so it cannot be read "
                                     "as given; name files in UTF-8 (rename the file) and give "
                                     "values in UTF-8")
                          .arg(notText.front()),
                      generalHint);
}

int runCommandLine(const QStringList& rawArguments, const CliIo& io,
                   const BackendFactory& makeBackend, SecretBox& secrets,
                   const QStringList& notText) {
    const GlobalOptions global;

    // First pass: the options before the command, and the command's name.
    QCommandLineParser first;
    first.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    first.addOptions(parserOptions(global.all()));
    if (!first.parse(withSimulateValue(rawArguments))) {
        return usageError(io, first.errorText(), generalHint);
    }
    if (first.isSet(global.helpAll)) {
        return printHelp(io, everyCommandsHelp(global));
    }
    if (first.isSet(global.version)) {
        return printHelp(io, QStringLiteral("kelvane-cli %1\n").arg(toolVersion()));
    }
    const QStringList rest = first.positionalArguments();
    if (rest.isEmpty()) {
        if (first.isSet(global.help)) {
            return printHelp(io, generalHelp(global));
        }
        return usageError(io, QStringLiteral("no command given"), generalHelp(global).trimmed());
    }
    if (rest.front() == QLatin1String("help")) {
        return runHelp(io, rest.mid(1), global);
    }
    const CliCommand* command = findCommand(rest.front());
    if (command == nullptr) {
        return unknownCommand(io, rest.front());
    }
    io.report->command(command->name);
    if (!notText.isEmpty()) {
        return notTextError(io, notText);
    }

    // Second pass: the command's own options, and the global ones once more.
    QCommandLineParser parser;
    parser.addOptions(parserOptions(global.all()));
    parser.addOptions(parserOptions(command->options));
    QStringList commandArguments = rest.mid(1);
    commandArguments.prepend(QStringLiteral("kelvane-cli ") + command->name);
    if (!parser.parse(commandArguments)) {
        return usageError(io, parser.errorText(), commandHint(*command));
    }
    const ParsedLine line(first, parser);
    if (line.isSet(global.helpAll)) {
        return printHelp(io, everyCommandsHelp(global));
    }
    if (line.isSet(global.help)) {
        return printHelp(io, commandHelp(*command, global));
    }

    const BackendChoice backendChoice = backendRequest(line, global);
    if (!backendChoice.misuse.isEmpty()) {
        return usageError(io, backendChoice.misuse, generalHint);
    }
    const QStringList positional = parser.positionalArguments();
    QString misuse = auditDbMisuse(auditDbOptions(line, parser, *command, global));
    if (!misuse.isEmpty()) {
        return usageError(io, misuse, generalHint);
    }
    misuse = argumentMisuse(*command, positional);
    if (misuse.isEmpty() && command->misuse != nullptr) {
        misuse = command->misuse(parser);
    }
    if (!misuse.isEmpty()) {
        return usageError(io, misuse, commandHint(*command));
    }

    const std::unique_ptr<DeviceBackend> backend = makeBackend(backendChoice.request);
    Trace trace = makeTrace(line.isSet(global.verbose), io);
    const bool json = line.isSet(global.json);
    // Progress is for people and goes to standard error, with JSON on standard output too.
    const bool progress = line.isSet(global.progress) || isatty(fileno(stderr)) != 0;
    const CliRun run{io,
                     *backend,
                     trace,
                     json,
                     progress,
                     line.value(global.auditDb),
                     line.value(global.reason),
                     backendChoice.request.simulated.has_value(),
                     line.value(global.auditDbPasswordFile)};
    return command->handler({parser, positional, run, secrets});
}

} // namespace

namespace {

// Moves the files of the earlier data folders into the current one, before anything opens
// them, and says on one line of standard error what moved.
void moveFilesOfEarlierFolders(const CliIo& io) {
    for (const DataFolderMove& move :
         moveEarlierDataFiles(io.dataFolders.earlier, io.dataFolders.current)) {
        const QString text = dataFolderMoveText(move);
        if (!text.isEmpty()) {
            io.note(QStringLiteral("kelvane-cli: ") + text);
        }
    }
}

} // namespace

int runCli(const QStringList& rawArguments, CliIo io, const BackendFactory& makeBackend,
           SecretBox& secrets, const QStringList& notText) {
    moveFilesOfEarlierFolders(io);
    const int code = runCommandLine(rawArguments, io, makeBackend, secrets, notText);
    // A failure that printed no result of its own still gives a script one object to read.
    const RunReport::Facts facts = io.report->facts();
    if (code != ExitDone && !facts.resultPrinted && asksForJson(rawArguments)) {
        const QJsonObject failure =
            failureJson(facts.command, code,
                        facts.failureKind.isEmpty() ? failureKindForExit(code) : facts.failureKind,
                        facts.device, facts.firstError);
        // The station prints JSON Lines, a station that cannot start its one line.
        io.print(facts.command == QLatin1String("provision") ? jsonLine(failure)
                                                             : jsonText(failure));
    }
    return code;
}
