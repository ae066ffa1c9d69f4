/*
 * Builds the help texts as plain strings and prints nothing itself. The words on commands,
 * arguments and options come from the command table and the global options passed in, so a change
 * there shows here without an edit; the exit codes are the exception, written out by hand. Rows of
 * label and text go through table(), which lines up the columns and leaves the line breaking to
 * wrappedWords(). The three public functions put the same blocks together in different ways. Every
 * block ends with a line end, so a single added '\n' between two blocks makes one blank line.
 */
#include "cli/command_help.h"

#include "cli/platform_conventions.h"

#include <algorithm>

namespace {

// Counted with QString::size(), that is in UTF-16 units, which equal screen columns for plain
// Latin text.
constexpr qsizetype lineWidth = 80;
// Longer labels do not widen the column of texts. With a label of exactly 28 the texts start at
// column 32 (2 + 28 + 2), which leaves them 48 of the 80 characters.
constexpr qsizetype widestLabel = 28;

// The exit codes and what stops a write, with `stopKeys` for what stops it on this platform.
QString exitCodeHelp(const QString& stopKeys) {
    // This text does not pass through wrapped(), so its lines are broken by hand. Both %1 are
    // filled by the one arg() call, and each stands at the end of its line, so that key names of
    // another length do not upset the words after them.
    return QStringLiteral(
               "Exit codes:\n"
               "  0  done\n"
               "  1  usage: the command line is wrong\n"
               "  2  bad template or input; nothing was sent\n"
               "  3  the logger refused, did not answer, or did not read back what was written\n"
               "  4  no logger found\n"
               "  5  a logger was found but cannot be opened (see \"kelvane-cli doctor\")\n"
               "  6  several loggers match; choose one with --device\n"
               "  7  the run log could not be written; the loggers written but not logged are "
               "listed\n"
               "  8  the audit trail could not be written (nothing was sent) or read\n"
               "  9  the audit trail does not verify: a record was edited, deleted, inserted or\n"
               "     put out of order\n"
               " 10  the logger was changed, but its audit record could not be ended; the\n"
               "     message says what the logger has taken\n"
               "130  stopped by a second %1\n"
               "     before the write's next command; the message says which settings were sent\n"
               "write --all: 0 when every logger passed; 10 when any record could not be ended;\n"
               "130 when any was stopped; 2, 5 or 8 when every logger that failed failed alike\n"
               "with that code; 3 otherwise. provision: 0 when every logger passed; else the\n"
               "first of 7 (run log), 10, 130 and 3 that applies.\n"
               "%1\n"
               "during write or provision finishes the loggers in progress; a second one stops\n"
               "each at its next command and closes its link; a third ends at once.\n")
        .arg(stopKeys);
}

// `words` in lines of at most lineWidth, a space between two on a line; the first line follows
// `lead`, the others are indented by `hanging` spaces.
QString wrappedWords(const QString& lead, const QStringList& words, qsizetype hanging) {
    QString result = lead;
    qsizetype lineLength = lead.size();
    bool lineHasWord = false;
    for (const QString& word : words) {
        // The 1 is the space before the word: on a line of 74 characters a word of 5 still fits
        // (74 + 1 + 5 = 80), one of 6 goes to the next line. A line without a word is not broken,
        // so a word too long for any line is written whole and runs over, instead of leaving an
        // empty line before it.
        if (lineHasWord && lineLength + 1 + word.size() > lineWidth) {
            result += QLatin1Char('\n') + QString(hanging, QLatin1Char(' '));
            lineLength = hanging;
            lineHasWord = false;
        }
        // The first word after the lead or the indent gets no space, since both bring their own
        // blanks.
        if (lineHasWord) {
            result += QLatin1Char(' ');
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
        lineHasWord = true;
    }
    return result + QLatin1Char('\n');
}

// `text` broken into lines at its spaces, as wrappedWords does.
QString wrapped(const QString& lead, const QString& text, qsizetype hanging) {
    return wrappedWords(lead, text.split(QLatin1Char(' '), Qt::SkipEmptyParts), hanging);
}

// A synopsis split at the spaces outside brackets, so that "[--count N]" stays on one line.
QStringList synopsisWords(const QString& synopsis) {
    // Starts with one empty word, because last() below needs an element to append to from the
    // first character on.
    QStringList words(QString{});
    int depth = 0;
    for (const QChar c : synopsis) {
        if (c == QLatin1Char(' ') && depth == 0) {
            words.append(QString());
            continue;
        }
        // The depth is a count and not a flag because brackets nest: in "[--output FILE.ftpl
        // [--no-password]]" the inner "]" only goes back to depth 1, and the whole stays one word.
        // The brackets in a synopsis must balance, or the rest of it is no longer split.
        depth += c == QLatin1Char('[') ? 1 : c == QLatin1Char(']') ? -1 : 0;
        words.last() += c;
    }
    return words;
}

// Rows of a label and its text, the texts lined up; a label too wide has its text on the next
// line.
QString table(const QList<std::pair<QString, QString>>& rows) {
    qsizetype labelWidth = 0;
    for (const auto& [label, text] : rows) {
        // Labels over the limit are passed over here and get lines of their own below. When all of
        // them are too wide, labelWidth stays 0 and the texts start at column 4.
        if (label.size() <= widestLabel) {
            labelWidth = std::max(labelWidth, label.size());
        }
    }
    const qsizetype column = 2 + labelWidth + 2;
    QString result;
    for (const auto& [label, text] : rows) {
        QString lead = QStringLiteral("  ") + label;
        // The 2 is the gap between label and text, so this is true just for the labels passed over
        // above. The synopsis of `write` is such a label: its words up to "[--no-verify]" take 58
        // characters with the indent, the last bracket's 49 no longer fit, and it follows on a
        // second line indented by 6.
        if (lead.size() + 2 > column) {
            // A long synopsis goes on lines of its own, wrapped under its command's name.
            result += wrappedWords(QStringLiteral("  "), synopsisWords(label), 6);
            // With an empty lead the padding below is all blanks, so the text starts on its own
            // line in the same column as the others.
            lead.clear();
        }
        result += wrapped(lead.leftJustified(column), text, column);
    }
    return result;
}

// "-d, --device <SEL>"
QString optionLabel(const CliOption& option) {
    QString label = option.writtenNames().join(QStringLiteral(", "));
    if (option.takesValue()) {
        label += QStringLiteral(" <%1>").arg(option.valueName());
    }
    return label;
}

QString optionTable(const QList<CliOption>& options) {
    QList<std::pair<QString, QString>> rows;
    for (const CliOption& option : options) {
        rows.append({optionLabel(option), option.description()});
    }
    return table(rows);
}

QString globalOptionsHelp(const GlobalOptions& global) {
    return QStringLiteral("Global options, before or after the command:\n") +
           optionTable(global.all());
}

QString commandList() {
    QList<std::pair<QString, QString>> rows;
    for (const CliCommand& command : cliCommands()) {
        rows.append({command.synopsis, command.summary});
    }
    // `help` is not among cliCommands(), so its row is added here, as the last one.
    rows.append({helpCommand().synopsis, helpCommand().summary});
    return QStringLiteral("Commands:\n") + table(rows) +
           wrapped({},
                   QStringLiteral("Run \"kelvane-cli help COMMAND\" or \"kelvane-cli COMMAND "
                                  "--help\" for the options of one command."),
                   0);
}

// The part of a command's help that is its own: usage, description, arguments, options.
QString ownHelp(const CliCommand& command) {
    const QString usage = QStringLiteral("Usage: kelvane-cli ");
    const QStringList words =
        synopsisWords(command.synopsis) + QStringList{QStringLiteral("[global options]")};
    // Further lines start under the command's name, 19 characters in, the length of "Usage:
    // kelvane-cli ". "[global options]" is added as one word after the split, so it is not broken
    // at its space.
    QString text = wrappedWords(usage, words, usage.size());
    text += QLatin1Char('\n') + wrapped({}, command.description, 0);
    if (!command.arguments.isEmpty()) {
        QList<std::pair<QString, QString>> rows;
        for (const CommandArgument& argument : command.arguments) {
            rows.append({argument.name, argument.description});
        }
        text += QStringLiteral("\nArguments:\n") + table(rows);
    }
    if (!command.options.isEmpty()) {
        text += QStringLiteral("\nOptions:\n") + optionTable(command.options);
    }
    return text;
}

} // namespace

QString generalHelp(const GlobalOptions& global) {
    return QStringLiteral("Usage: kelvane-cli [global options] COMMAND [options]\n"
                          "Reads, writes and maintains USB temperature and humidity loggers.\n\n") +
           commandList() + QLatin1Char('\n') + globalOptionsHelp(global) + QLatin1Char('\n') +
           exitCodeHelp(stopKeysText(kThisPlatform));
}

QString commandHelp(const CliCommand& command, const GlobalOptions& global) {
    return ownHelp(command) + QLatin1Char('\n') + globalOptionsHelp(global) + QLatin1Char('\n') +
           exitCodeHelp(stopKeysText(kThisPlatform));
}

QString everyCommandsHelp(const GlobalOptions& global) {
    // The global options and the exit codes come with the general help, so the loop adds ownHelp()
    // and not commandHelp(), which would repeat them for each command.
    QString text = generalHelp(global);
    for (const CliCommand& command : cliCommands()) {
        text += QLatin1Char('\n') + ownHelp(command);
    }
    return text;
}
