// The bash completion, as bash-completion loads it: _init_completion and _filedir come from it.
#include "cli/completion_table.h"

namespace {

// The text begins right after the parenthesis, so "#" is the script's first character.
// devicesFunction, lineScan and optionWords open with a line break instead, which leaves a blank
// line before them.
const QString header = QStringLiteral(
    R"sh(# bash completion for kelvane-cli                                  -*- shell-script -*-
# Made by "kelvane-cli completion bash". Completes the commands, the global options and each
# command's own options, template files (*.ftpl) where a template goes, run logs (*.csv) after
# --log, and the loggers' device paths and device IDs after --device, as "kelvane-cli list"
# prints them. When the command line holds --simulate, the list is asked of the same simulated
# loggers.

)sh");

// sed turns each run of two or more spaces into a tab, so a column with single spaces in it stays
// whole. read then takes the third column as the path, and "rest" is cut down to what follows its
// last tab. The raw string needs a delimiter such as "sh", because the quoted "(no answer)" holds
// the characters that would end a plain one.
const QString devicesFunction = QStringLiteral(R"sh(
# The device paths and device IDs of the attached loggers: the third and the last column of
# "kelvane-cli list", whose columns are two spaces apart. A logger that did not answer has no
# device ID.
_kelvane_cli_devices() {
    local path rest
    "$1" "${@:2}" list 2>/dev/null | sed -E 's/ {2,}/\t/g' |
        while IFS=$'\t' read -r _ _ path _ rest; do
            [[ -n $path ]] || continue
            printf '%s\n' "$path"
            [[ -z $rest || $rest == "(no answer)" ]] || printf '%s\n' "${rest##*$'\t'}"
        done
}
)sh");

// The start of the completion function: the command line read up to the word completed.
const QString lineScan = QStringLiteral(R"sh(
_kelvane_cli() {
    local cur prev words cword split
    _init_completion -s || return

    # The command and its positional arguments so far, and the --simulate the list must use.
    local command="" simulate=() positionals=0 i word
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        case $word in
            --simulate=*) simulate=("$word") ;;
            --simulate)
                if [[ ${words[i + 1]-} =~ ^[0-9]+$ ]] && ((i + 1 < cword)); then
                    simulate=("--simulate=${words[i + 1]}")
                    ((i++))
                else
                    simulate=(--simulate)
                fi
                ;;
            -*) _kelvane_cli_takes_value "$word" && ((i++)) ;;
            *)
                if [[ -z $command ]]; then
                    command=$word
                else
                    ((positionals++))
                fi
                ;;
        esac
    done
)sh");

// While no command has been typed, _kelvane_cli_command_options prints nothing and only the global
// options are offered.
const QString optionWords = QStringLiteral(R"sh(
    if [[ $cur == -* ]]; then
        # shellcheck disable=SC2207
        COMPREPLY=($(compgen -W "$_kelvane_cli_global_options $(_kelvane_cli_command_options "$command")" \
            -- "$cur"))
        return
    fi
)sh");

// The brace closes the function that lineScan opens; complete then registers it only if the
// definition succeeded.
const QString footer = QStringLiteral(R"sh(} &&
    complete -F _kelvane_cli kelvane-cli

# ex: filetype=sh
)sh");

// Twelve spaces, the depth of the body of a case arm in the generated function.
const QString indent = QStringLiteral("            ");

// The lines that complete a value of `kind` (the current word is $cur), or none.
QString valueCompletion(ValueKind kind, const CompletionTable& table) {
    switch (kind) {
    case ValueKind::Device:
        // The candidates are compared one line at a time, where compgen -W would split them at
        // spaces, and printf %q escapes each for the shell. The simulate words are passed on so
        // that the list comes from the loggers the command line means.
        return indent + QStringLiteral("local device\n") + indent +
               QStringLiteral("while IFS= read -r device; do\n") + indent +
               QStringLiteral("    [[ $device == \"$cur\"* ]] && COMPREPLY+=(\"$(printf '%q' "
                              "\"$device\")\")\n") +
               indent +
               QStringLiteral(
                   "done < <(_kelvane_cli_devices \"${words[0]}\" \"${simulate[@]}\")\n");
    case ValueKind::Template:
    case ValueKind::RunLog:
        return indent + QStringLiteral("_filedir %1\n").arg(fileSuffix(kind));
    case ValueKind::AuditStore:
        return indent + QStringLiteral("_filedir\n");
    case ValueKind::PasswordFile:
        // "-" is offered beside the files when the current word is empty or is "-" itself, the two
        // cases in which "-" starts with it.
        return indent + QStringLiteral("_filedir\n") + indent +
               QStringLiteral("[[ - != \"$cur\"* ]] || COMPREPLY+=(-)\n");
    case ValueKind::CommandName:
    case ValueKind::Shell:
    case ValueKind::AuditAction:
        // compgen -W splits its words at spaces, so no choice may hold one.
        return indent + QStringLiteral("# shellcheck disable=SC2207\n") + indent +
               QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\"))\n")
                   .arg(choicesOf(kind, table).join(QLatin1Char(' ')));
    case ValueKind::None:
    case ValueKind::Number:
    case ValueKind::Text:
    case ValueKind::OptionalCount:
        break;
    }
    return {};
}

// The order here is the order of the case arms in the script. A kind that is not listed gets no
// arm from optionValues or positionalValues, even if valueCompletion has lines for it.
const ValueKind everyValueKind[] = {
    ValueKind::Device,     ValueKind::Template,    ValueKind::RunLog,       ValueKind::PasswordFile,
    ValueKind::AuditStore, ValueKind::CommandName, ValueKind::Shell,        ValueKind::AuditAction,
    ValueKind::Number,     ValueKind::Text,        ValueKind::OptionalCount};

QString commandOptionsFunction(const CompletionTable& table) {
    QString text = QStringLiteral("\n# The options of one command, besides the global ones.\n"
                                  "_kelvane_cli_command_options() {\n    case $1 in\n");
    for (const CliCommand* command : table.commands) {
        QStringList names;
        for (const CliOption& option : command->options) {
            names += option.writtenNames();
        }
        // A command without options of its own gets no arm, so the function prints nothing for it,
        // as for an unknown name.
        if (!names.isEmpty()) {
            text += QStringLiteral("        %1) echo \"%2\" ;;\n")
                        .arg(command->name, names.join(QLatin1Char(' ')));
        }
    }
    return text + QStringLiteral("    esac\n}\n");
}

QString takesValueFunction(const CompletionTable& table) {
    QStringList names;
    for (const CliOption& option : table.everyOption()) {
        // lineScan calls the generated function to skip an option's value, so that it is not
        // counted as the command or an argument. An option whose count may be left out is not
        // listed, because the word after it can be the command.
        if (option.takesValue() && option.facts().value != ValueKind::OptionalCount) {
            names += option.writtenNames();
        }
    }
    return QStringLiteral("\n# Whether an option takes the next word as its value.\n"
                          "_kelvane_cli_takes_value() {\n    case $1 in\n        %1)\n"
                          "            return 0\n            ;;\n    esac\n    return 1\n}\n")
        .arg(names.join(QStringLiteral(" | ")));
}

// After an option that takes a value: what that value can be.
QString optionValues(const CompletionTable& table) {
    QString text = QStringLiteral("\n    case $prev in\n");
    const QList<CliOption> options = table.everyOption();
    for (const ValueKind kind : everyValueKind) {
        const QStringList names = namesTaking(kind, options);
        if (!names.isEmpty()) {
            // The arm returns even when valueCompletion gives nothing, as for a number. Without
            // that, the script would go on to offer commands or arguments where a value is being
            // typed.
            text += QStringLiteral("        %1)\n").arg(names.join(QStringLiteral(" | "))) +
                    valueCompletion(kind, table) + indent + QStringLiteral("return\n") + indent +
                    QStringLiteral(";;\n");
        }
    }
    // _init_completion -s sets split to true for a word of the form --name=value. If no arm took
    // it, nothing may be offered for the part after "=", so the script stops here.
    return text + QStringLiteral("    esac\n    [[ $split == true ]] && return\n");
}

// The command, or a command's positional argument: "$command $positionals" is "write 0" for
// the first argument of write, " 0" before the command.
QString positionalValues(const CompletionTable& table) {
    QString text = QStringLiteral("\n    case \"$command $positionals\" in\n        \" 0\")\n") +
                   valueCompletion(ValueKind::CommandName, table) + indent + QStringLiteral(";;\n");
    for (const ValueKind kind : everyValueKind) {
        QStringList places;
        for (const CliCommand* command : table.commands) {
            for (qsizetype i = 0; i < command->arguments.size(); ++i) {
                if (command->arguments[i].value == kind) {
                    // For audit, the action is argument 0 and gives the place "audit 0".
                    places.append(QStringLiteral("\"%1 %2\"").arg(command->name).arg(i));
                }
            }
        }
        const QString completion = valueCompletion(kind, table);
        // Unlike in optionValues, a kind without completion gets no arm, since nothing follows
        // that an arm would have to prevent. The record's number, at "audit 1", is such a case.
        if (!places.isEmpty() && !completion.isEmpty()) {
            text += QStringLiteral("        %1)\n").arg(places.join(QStringLiteral(" | "))) +
                    completion + indent + QStringLiteral(";;\n");
        }
    }
    return text + QStringLiteral("    esac\n");
}

} // namespace

QString bashCompletion(const CompletionTable& table) {
    QStringList globalNames;
    for (const CliOption& option : table.global.all()) {
        globalNames += option.writtenNames();
    }
    // The order of the pieces is fixed. lineScan to footer are one shell function cut into parts:
    // lineScan sets the variables that the later parts read, optionValues must come before
    // optionWords so that a value starting with "-" is still completed as a value, and
    // positionalValues is left for words that are neither.
    return header +
           QStringLiteral("_kelvane_cli_commands=\"%1\"\n_kelvane_cli_global_options=\"%2\"\n")
               .arg(table.commandNames().join(QLatin1Char(' ')),
                    globalNames.join(QLatin1Char(' '))) +
           commandOptionsFunction(table) + takesValueFunction(table) + devicesFunction + lineScan +
           optionValues(table) + optionWords + positionalValues(table) + footer;
}
