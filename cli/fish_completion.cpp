// The fish completion: one "complete" line per command, option and argument.
#include "cli/completion_table.h"

namespace {

// The fixed start of the script; the raw string needs its own delimiter because the text itself
// holds a closing bracket followed by a quote. The device function runs the typed program again
// with "list", repeating --simulate and its count if given. It turns each run of two or more
// spaces into a tab, splits there and skips lines with fewer than five columns. The file function
// first strips an option prefix such as "--log=" from the word. The closing "complete -f" turns
// file names off, so options that want them must ask for them with -F.
const QString header = QStringLiteral(
    R"sh(# fish completion for kelvane-cli, made by "kelvane-cli completion fish": the commands, the
# global options and each command's own options, template files (*.ftpl) where a template goes,
# run logs (*.csv) after --log, and the loggers' device paths and device IDs after --device, as
# "kelvane-cli list" prints them (asked of the same simulated loggers when the command line
# holds --simulate).

# The device paths and device IDs: the third and the last of the columns of "kelvane-cli list",
# which are two spaces apart. A logger that did not answer has no device ID.
function __kelvane_cli_devices
    set -l tokens (commandline -opc)
    set -l simulate
    for i in (seq 2 (count $tokens))
        switch $tokens[$i]
            case '--simulate=*'
                set simulate $tokens[$i]
            case --simulate
                set simulate --simulate
                set -l next (math $i + 1)
                if test $next -le (count $tokens); and string match -qr '^[0-9]+$' -- $tokens[$next]
                    set simulate --simulate=$tokens[$next]
                end
        end
    end
    for line in ($tokens[1] $simulate list 2>/dev/null)
        set -l columns (string split \t -- (string replace -ar ' {2,}' \t -- $line))
        test (count $columns) -ge 5; or continue
        printf '%s\tdevice path\n' $columns[3]
        test "$columns[-1]" = "(no answer)"; or printf '%s\tdevice ID\n' $columns[-1]
    end
end

# The folders and the files that end in the suffix, for the word being completed.
function __kelvane_cli_files --argument-names suffix
    set -l word (string replace -r -- "^-[^=]*=" "" (commandline -ct))
    for path in $word*
        if test -d $path
            printf '%s/\n' $path
        else if string match -q -- "*$suffix" $path
            printf '%s\n' $path
        end
    end
end

complete -c kelvane-cli -f
)sh");

// `text` in fish's single quotes.
QString fishQuoted(const QString& text) {
    // Backslashes go first; the other way round, those added before quotes would be doubled. The
    // text it's becomes 'it\'s'.
    QString quoted = text;
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The flags of "complete" that offer a value of `kind`.
QString valueFlags(ValueKind kind, const CompletionTable& table) {
    // In fish, -r demands a value, -x demands one and offers no files, -F allows files despite the
    // script's general -f, and -a adds suggestions.
    switch (kind) {
    case ValueKind::Device:
        return QStringLiteral(" -x -a '(__kelvane_cli_devices)'");
    case ValueKind::Template:
    case ValueKind::RunLog:
        // The dot is added here, so fileSuffix must give the suffix without it.
        return QStringLiteral(" -x -a '(__kelvane_cli_files .%1)'").arg(fileSuffix(kind));
    case ValueKind::PasswordFile:
        // Offers "-", which stands for standard input, beside the file names.
        return QStringLiteral(" -r -F -a -");
    case ValueKind::AuditStore:
        return QStringLiteral(" -r -F");
    case ValueKind::CommandName:
    case ValueKind::Shell:
    case ValueKind::AuditAction:
        // The choices go in as one quoted word with spaces between them, which fish splits into
        // separate suggestions; a choice must therefore hold no space itself.
        return QStringLiteral(" -x -a %1").arg(fishQuoted(choicesOf(kind, table).join(' ')));
    case ValueKind::Number:
    case ValueKind::Text:
        return QStringLiteral(" -x");
    case ValueKind::None:
    case ValueKind::OptionalCount:
        // An optional count gets no flags, as with a switch: -r or -x would make fish wait for a
        // value after a lone --simulate.
        break;
    }
    return {};
}

QString optionLine(const CliOption& option, const QString& condition,
                   const CompletionTable& table) {
    QString line = QStringLiteral("complete -c kelvane-cli");
    // Without a condition the option is offered everywhere, which is how the global options are
    // written.
    if (!condition.isEmpty()) {
        line += QStringLiteral(" -n ") + fishQuoted(condition);
    }
    for (const QString& name : option.writtenNames()) {
        // Fish wants the names without their dashes: "--verbose" gives " -l verbose" and "-v"
        // gives " -s v", both on the same line.
        line += name.startsWith(QLatin1String("--")) ? QStringLiteral(" -l ") + name.mid(2)
                                                     : QStringLiteral(" -s ") + name.mid(1);
    }
    return line + valueFlags(option.facts().value, table) + QStringLiteral(" -d ") +
           fishQuoted(option.brief()) + QLatin1Char('\n');
}

QString seenCondition(const QStringList& commands) {
    // True in fish once one of these commands stands on the command line.
    return QStringLiteral("__fish_seen_subcommand_from ") + commands.join(QLatin1Char(' '));
}

} // namespace

// Puts the script together in four parts after the header: the commands, the global options, the
// commands' own options and the arguments. The parts differ mainly in their condition: the
// commands are offered until one has been typed, the global options at any time, and the rest only
// after a command they belong to.
QString fishCompletion(const CompletionTable& table) {
    const QStringList names = table.commandNames();
    QString text = header + QStringLiteral("\n# Commands\n");
    const QString noCommandYet = QStringLiteral("not ") + seenCondition(names);
    for (const CliCommand* command : table.commands) {
        // All three texts go into one arg call, so a percent sign in a summary is not taken for a
        // place to fill.
        text += QStringLiteral("complete -c kelvane-cli -n %1 -a %2 -d %3\n")
                    .arg(fishQuoted(noCommandYet), command->name, fishQuoted(command->summary));
    }

    text += QStringLiteral("\n# Global options, before or after the command\n");
    for (const CliOption& option : table.global.all()) {
        text += optionLine(option, {}, table);
    }

    text += QStringLiteral("\n# Each command's own options\n");
    // Skips the global options, which were written above without a condition. This relies on
    // everyOption listing them first and in the same number as all(); otherwise an option would be
    // lost or written twice.
    const qsizetype globalCount = table.global.all().size();
    const QList<CliOption> every = table.everyOption();
    for (qsizetype i = globalCount; i < every.size(); ++i) {
        text += optionLine(every[i], seenCondition(table.commandsTaking(every[i])), table);
    }

    text += QStringLiteral("\n# The commands' arguments\n");
    for (const CliCommand* command : table.commands) {
        for (const CommandArgument& argument : command->arguments) {
            // Built with the flags of an option's value and then stripped: " -x -a
            // '(__kelvane_cli_devices)'" becomes " -a '(__kelvane_cli_devices)'". For a number or
            // free text nothing remains, and the line suggests nothing.
            QString flags = valueFlags(argument.value, table);
            // An argument is no option's value: it is offered without -x.
            flags.replace(QStringLiteral(" -x"), QString());
            text += QStringLiteral("complete -c kelvane-cli -n %1%2\n")
                        .arg(fishQuoted(seenCondition({command->name})), flags);
        }
    }
    return text;
}
