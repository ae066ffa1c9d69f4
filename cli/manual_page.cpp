#include "cli/manual_page.h"

#include "cli/command_table.h"
#include "cli/global_options.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// `text` with roff's escapes: a backslash and a minus that must stay one.
QString escaped(const QString& text) {
    QString result = text;
    result.replace(QLatin1String("\\"), QLatin1String("\\e"));
    result.replace(QLatin1String("-"), QLatin1String("\\-"));
    return result;
}

// A line that would start with a roff control character starts with a zero-width one instead.
QString safeLine(const QString& line) {
    if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) {
        return QStringLiteral("\\&") + line;
    }
    return line;
}

QString bold(const QString& text) {
    return QStringLiteral("\\fB") + escaped(text) + QStringLiteral("\\fR");
}

// A placeholder such as "FILE.ftpl": its capitals in italics, the suffix as it is.
QString placeholder(const QString& text) {
    static const QRegularExpression capitals(QStringLiteral("^([A-Z]+)(.*)$"));
    const QRegularExpressionMatch match = capitals.match(text);
    if (!match.hasMatch()) {
        return escaped(text);
    }
    return QStringLiteral("\\fI") + match.captured(1) + QStringLiteral("\\fR") +
           escaped(match.captured(2));
}

// One word of a synopsis: its brackets and bars as they are, an option in bold, a placeholder
// in italics; `commandName` in bold.
QString synopsisWord(const QString& word, const QString& commandName) {
    qsizetype start = 0;
    while (start < word.size() && word[start] == QLatin1Char('[')) {
        ++start;
    }
    qsizetype end = word.size();
    while (end > start && word[end - 1] == QLatin1Char(']')) {
        --end;
    }
    const QString core = word.mid(start, end - start);
    QString shown;
    if (core == QLatin1String("|")) {
        shown = core;
    } else if (core.startsWith(QLatin1Char('-')) || core == commandName) {
        shown = bold(core);
    } else {
        shown = placeholder(core);
    }
    return word.left(start) + shown + word.mid(end);
}

QString roffSynopsis(const QString& synopsis, const QString& commandName) {
    QStringList words;
    for (const QString& word : synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.append(synopsisWord(word, commandName));
    }
    return words.join(QLatin1Char(' '));
}

// The command's name and positional arguments, as its entry's heading: "write TEMPLATE.ftpl".
QString commandHeading(const CliCommand& command) {
    if (!command.heading.isEmpty()) {
        return roffSynopsis(command.heading, command.name);
    }
    QStringList words;
    for (const QString& word : command.synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1String("[-"))) {
            break;
        }
        words.append(word);
    }
    return roffSynopsis(words.join(QLatin1Char(' ')), command.name);
}

// "\fB\-d\fR, \fB\-\-device\fR \fISEL\fR"
QString optionLabel(const CliOption& option) {
    QStringList names;
    for (const QString& name : option.writtenNames()) {
        names.append(bold(name));
    }
    QString label = names.join(QStringLiteral(", "));
    if (option.facts().value == ValueKind::OptionalCount) {
        label += QStringLiteral("[=") + placeholder(option.valueName()) + QLatin1Char(']');
    } else if (option.takesValue()) {
        label += QLatin1Char(' ') + placeholder(option.valueName());
    }
    return label;
}

QString optionEntry(const CliOption& option, const QString& text) {
    return QStringLiteral(".TP\n") + optionLabel(option) + QLatin1Char('\n') + text;
}

// Roff text one sentence a line, as roff wants it for the space after a full stop.
QString roffLines(const QString& roff) {
    static const QRegularExpression sentenceEnd(QStringLiteral("([.;:]) (?=[A-Z\\\\(])"));
    QString text = roff;
    text.replace(sentenceEnd, QStringLiteral("\\1\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = safeLine(line);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The manual's text, or else the help's, which is not marked.
QString manualText(const QString& manual, const QString& help) {
    return manual.isEmpty() ? roffLines(escaped(help)) : roffText(manual);
}

QString ownText(const CliOption& option) {
    return manualText(option.facts().manual, option.description());
}

} // namespace

QString roffText(const QString& marked) {
    QString text;
    bool inBold = false;
    bool inItalics = false;
    for (const QChar c : marked) {
        if (c == QLatin1Char('`') && !inItalics) {
            text += inBold ? QStringLiteral("\\fR") : QStringLiteral("\\fB");
            inBold = !inBold;
        } else if (c == QLatin1Char('<') && !inBold && !inItalics) {
            text += QStringLiteral("\\fI");
            inItalics = true;
        } else if (c == QLatin1Char('>') && inItalics) {
            text += QStringLiteral("\\fR");
            inItalics = false;
        } else {
            text += escaped(QString(c));
        }
    }
    return roffLines(text);
}

QString manualSynopsis() {
    QString text;
    QList<const CliCommand*> commands;
    for (const CliCommand& command : cliCommands()) {
        commands.append(&command);
    }
    commands.append(&helpCommand());
    for (const CliCommand* command : commands) {
        text += bold(QStringLiteral("kelvane-cli")) + QStringLiteral(" [\\fIglobal options\\fR] ") +
                roffSynopsis(command->synopsis, command->name) + QStringLiteral("\n.br\n");
    }
    return text;
}

QString manualOptionsAndCommands() {
    QString text = QStringLiteral(".SH GLOBAL OPTIONS\n");
    for (const CliOption& option : GlobalOptions().all()) {
        text += optionEntry(option, ownText(option));
    }
    text += QStringLiteral(".SH COMMANDS\n");
    QList<const CliCommand*> commands;
    for (const CliCommand& command : cliCommands()) {
        commands.append(&command);
    }
    commands.append(&helpCommand());
    // An option that several commands take is told in full under the first of them; options
    // of one name that mean different things (--device) are told each in full.
    QHash<QString, QString> toldUnder;
    for (const CliCommand* command : commands) {
        text += QStringLiteral(".TP\n") + commandHeading(*command) + QLatin1Char('\n') +
                manualText(command->manual, command->description);
        if (command->options.isEmpty()) {
            continue;
        }
        text += QStringLiteral(".RS\n");
        for (const CliOption& option : command->options) {
            const QString meaning = option.longName() + option.description();
            if (const auto told = toldUnder.constFind(meaning); told != toldUnder.cend()) {
                text += optionEntry(option, roffText(QStringLiteral("as for `%1`.").arg(*told)));
            } else {
                toldUnder.insert(meaning, command->name);
                text += optionEntry(option, ownText(option));
            }
        }
        text += QStringLiteral(".RE\n");
    }
    return text;
}

QString manualPage(const QString& handWritten) {
    QStringList lines = handWritten.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line == QLatin1String("@SYNOPSIS@")) {
            line = manualSynopsis().chopped(1);
        } else if (line == QLatin1String("@COMMANDS@")) {
            line = manualOptionsAndCommands().chopped(1);
        }
    }
    return lines.join(QLatin1Char('\n'));
}
