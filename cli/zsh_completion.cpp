// The zsh completion, an _arguments specification per command.
#include "cli/completion_table.h"

namespace {

// The fixed head of the script. It leaves the function _kelvane-cli open, for the generated middle
// to go on in and the footer to close. In the device helper a bare --simulate waits for the next
// word: 3 makes it --simulate=3, any other word but a new --simulate makes it --simulate=1. Gaps
// of two or more spaces become tabs before a line is split, so single spaces inside a column
// survive. Where the main function joins "--simulate 3" into one word, CURRENT goes down by one to
// stay on the word being completed.
const QString header = QStringLiteral(R"sh(#compdef kelvane-cli
# zsh completion for kelvane-cli, made by "kelvane-cli completion zsh": the commands, the
# global options and each command's own options, template files (*.ftpl) where a template goes,
# run logs (*.csv) after --log, and the loggers' device paths and device IDs after --device, as
# "kelvane-cli list" prints them (asked of the same simulated loggers when the command line
# holds --simulate).

# The device paths and device IDs: the third and the last of the columns of "kelvane-cli list",
# which are two spaces apart. A logger that did not answer has no device ID.
_kelvane-cli_devices() {
  setopt local_options extended_glob
  local -a simulate devices columns
  local word line
  for word in ${kelvane_line[2,kelvane_current-1]}; do
    case $word in
      --simulate=*) simulate=($word) ;;
      --simulate) simulate=(--simulate) ;;
      <->) [[ $simulate == --simulate ]] && simulate=(--simulate=$word) ;;
      *) [[ $simulate == --simulate ]] && simulate=(--simulate=1) ;;
    esac
  done
  for line in ${(f)"$(_call_program devices ${(q)kelvane_line[1]} $simulate list 2>/dev/null)"}; do
    columns=(${(ps:\t:)${line//  ##/$'\t'}})
    (( ${#columns} >= 5 )) || continue
    devices+=($columns[3])
    [[ $columns[-1] == "(no answer)" ]] || devices+=($columns[-1])
  done
  _describe -t devices 'logger' devices
}

# A file that holds the PDF password, or "-" for standard input.
_kelvane-cli_password_file() {
  _alternative 'stdin:standard input:(-)' 'files:file:_files'
}

_kelvane-cli() {
  local curcontext=$curcontext state line ret=1
  local -a global
  # The whole command line, for the device list; _arguments narrows $words to the command's.
  local -a kelvane_line=("${words[@]}")
  local kelvane_current=$CURRENT
  # "--simulate 3" is "--simulate=3" to the tool; _arguments takes the count only after "=".
  local i
  for (( i = 2; i < CURRENT - 1; i++ )); do
    if [[ $words[i] == --simulate && $words[i+1] == <-> ]]; then
      words[i]=--simulate=$words[i+1]
      words[i+1]=()
      (( CURRENT-- ))
    fi
  done

)sh");

// The fixed tail: the default branch of the inner case, for commands without a branch of their
// own, then the ends of both case statements and of the function. ret starts as 1 in the header
// and becomes 0 once a completion succeeds.
const QString footer = QStringLiteral(R"sh(        *)
          _arguments $global && ret=0
          ;;
      esac
      ;;
  esac
  return ret
}

_kelvane-cli "$@"
)sh");

// `text` fit to stand between the brackets of an _arguments description.
QString bracketed(const QString& text) {
    QString escaped = text;
    // A bare closing bracket would end the description early; "a [b]" becomes "a \[b\]".
    escaped.replace(QLatin1String("["), QLatin1String("\\["));
    escaped.replace(QLatin1String("]"), QLatin1String("\\]"));
    return escaped;
}

// The action after the option's or argument's message: ":logger:_kelvane-cli_devices".
QString action(ValueKind kind, const QString& message, const CompletionTable& table) {
    switch (kind) {
    case ValueKind::Device:
        // The message is fixed here; the caller's is not used.
        return QStringLiteral(":logger:_kelvane-cli_devices");
    case ValueKind::Template:
    case ValueKind::RunLog:
        // The qualifier (-.) matches regular files and links to them, so a folder whose name ends
        // in the suffix does not match the pattern.
        return QStringLiteral(":%1:_files -g \"*.%2(-.)\"").arg(message, fileSuffix(kind));
    case ValueKind::PasswordFile:
        return QStringLiteral(":file:_kelvane-cli_password_file");
    case ValueKind::AuditStore:
        return QStringLiteral(":%1:_files").arg(message);
    case ValueKind::CommandName:
    case ValueKind::Shell:
    case ValueKind::AuditAction:
        // A list of words in parentheses is offered as it stands, so the choices are joined by
        // spaces.
        return QStringLiteral(":%1:(%2)").arg(message, choicesOf(kind, table).join(' '));
    case ValueKind::OptionalCount:
        // The second colon tells _arguments that the value may be left out.
        return QStringLiteral("::%1").arg(message);
    case ValueKind::Number:
    case ValueKind::Text:
        // A message without an action: zsh can show what is expected but has no candidates to
        // offer.
        return QStringLiteral(":%1").arg(message);
    case ValueKind::None:
        break;
    }
    return {};
}

// What the value is called: "template", "run log", "count", "seconds".
QString valueMessage(const CliOption& option) {
    switch (option.facts().value) {
    case ValueKind::Template:
        return QStringLiteral("template");
    case ValueKind::RunLog:
        return QStringLiteral("run log");
    default:
        // A value name of one letter says too little to be shown, so it becomes "count"; a longer
        // one such as SECONDS becomes "seconds".
        return option.valueName().size() == 1 ? QStringLiteral("count")
                                              : option.valueName().toLower();
    }
}

// One option's _arguments specification, quoted: '(-d --device --all)'{-d+,--device=}'[...]...'.
QString optionSpec(const CliOption& option, const QList<CliOption>& options,
                   const CompletionTable& table) {
    const ValueKind kind = option.facts().value;
    QString exclusions;
    // In an exclusion list "-" stands for the options and "*" for the remaining arguments, so
    // nothing else is offered beside an option that stands alone.
    if (option.facts().alone) {
        exclusions = QStringLiteral("(- *)");
    } else if (const QStringList excluded = namesExcludedBy(option, options); !excluded.isEmpty()) {
        exclusions = QLatin1Char('(') + excluded.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    QStringList names;
    for (const QString& name : option.writtenNames()) {
        const bool isShort = !name.startsWith(QLatin1String("--"));
        // The mark tells zsh where the value stands. "=-" takes it only after "=" in the same
        // word, which is why the header joins "--simulate 3". "+" lets it follow a short option
        // directly or as the next word, and "=" lets it follow a long option after "=" or as the
        // next word. The optional count is tested first, ahead of takesValue().
        const QString mark = kind == ValueKind::OptionalCount ? QStringLiteral("=-")
                             : !option.takesValue()           ? QString()
                             : isShort                        ? QStringLiteral("+")
                                                              : QStringLiteral("=");
        names.append(name + mark);
    }
    // Braces need at least two names: zsh does not expand {--all} and would keep the braces as
    // text.
    const QString written =
        names.size() == 1 ? names.front()
                          : QLatin1Char('{') + names.join(QLatin1Char(',')) + QLatin1Char('}');
    // Brace expansion joins this text to each of the names, so that -d and --device share one
    // description and one action.
    const QString rest = QLatin1Char('[') + bracketed(option.brief()) + QLatin1Char(']') +
                         action(kind, valueMessage(option), table);
    // The braces expand only outside quotes.
    return (exclusions.isEmpty() ? QString() : singleQuoted(exclusions)) + written +
           singleQuoted(rest);
}

QString optionSpecs(const QList<CliOption>& specOptions, const QList<CliOption>& among,
                    const CompletionTable& table) {
    // specOptions are the options written out, among is where their exclusions are looked up. For
    // a command the two differ: its own options are written, but table.optionsOf() supplies the
    // list to search.
    QStringList specs;
    for (const CliOption& option : specOptions) {
        specs.append(optionSpec(option, among, table));
    }
    // A backslash at the line's end continues the shell command. zshCompletion() replaces this
    // exact separator, so the two must change together.
    return specs.join(QStringLiteral(" \\\n            "));
}

QString commandList(const CompletionTable& table) {
    QString text = QStringLiteral("      local -a commands=(\n");
    for (const CliCommand* command : table.commands) {
        // _describe takes "name:summary" entries and ends the name at the first colon.
        text += QStringLiteral("        ") +
                singleQuoted(command->name + QLatin1Char(':') + command->summary) +
                QLatin1Char('\n');
    }
    return text + QStringLiteral("      )\n");
}

QString commandArguments(const CliCommand& command, const CompletionTable& table) {
    QStringList specs;
    // The branch for help leaves out the global options that the other branches start with.
    if (command.name != helpCommand().name) {
        specs.append(QStringLiteral("$global"));
    }
    // Without this test an empty text would join the list and leave a continuation with nothing
    // after it.
    if (!command.options.isEmpty()) {
        specs.append(optionSpecs(command.options, table.optionsOf(command), table));
    }
    // The name becomes the message, cut at its first dot and in lower case: FILE.ftpl gives
    // "file". zsh fills these specifications in the order they are written.
    for (const CommandArgument& argument : command.arguments) {
        // An optional argument's specification starts with a second colon.
        specs.append(singleQuoted(
            (argument.optional ? QStringLiteral(":") : QString()) +
            action(argument.value, argument.name.section('.', 0, 0).toLower(), table)));
    }
    // Both texts go into one arg() call, so a percent sign in a specification is not taken for a
    // place marker.
    return QStringLiteral("        %1)\n          _arguments %2 && ret=0\n          ;;\n")
        .arg(command.name, specs.join(QStringLiteral(" \\\n            ")));
}

} // namespace

QString zshCompletion(const CompletionTable& table) {
    // Inside global=( ) line breaks alone part the elements, so the continuations from
    // optionSpecs() are replaced. The first _arguments call then sets $state to "command" or
    // "arguments". The two colons in "*:: :->arguments" narrow $words to the command and what
    // follows it, which makes $words[1] the command's name in the inner case.
    QString text =
        header + QStringLiteral("  global=(\n    ") +
        optionSpecs(table.global.all(), table.global.all(), table)
            .replace(QStringLiteral(" \\\n            "), QStringLiteral("\n    ")) +
        QStringLiteral("\n  )\n\n  _arguments -C $global ': :->command' '*:: :->arguments' "
                       "&& ret=0\n\n  case $state in\n    command)\n") +
        commandList(table) +
        QStringLiteral("      _describe -t commands 'kelvane-cli command' commands && "
                       "ret=0\n      ;;\n    arguments)\n      "
                       "curcontext=${curcontext%:*:*}:kelvane-cli-$words[1]:\n      "
                       "case $words[1] in\n");
    for (const CliCommand* command : table.commands) {
        // A command with neither options nor arguments gets no branch and falls to the footer's
        // default, which offers the global options.
        if (!command->options.isEmpty() || !command->arguments.isEmpty()) {
            text += commandArguments(*command, table);
        }
    }
    return text + footer;
}
