/*
 * Turns an option's names and help text into the forms that completions and the manual page show,
 * while the QCommandLineOption base keeps the originals. writtenNames() sorts the names and adds
 * their dashes, and longName() builds on it. parserOptions() hands the same options to Qt's parser
 * without their facts.
 */
#include "cli/cli_option.h"

#include <QRegularExpression>
#include <algorithm>

// The suffix has no dot. Kinds that take any file, such as PasswordFile, get a null string.
QString fileSuffix(ValueKind kind) {
    switch (kind) {
    case ValueKind::Template:
        return QStringLiteral("ftpl");
    case ValueKind::RunLog:
        return QStringLiteral("csv");
    default:
        return {};
    }
}

CliOption::CliOption(const QStringList& names, const QString& description, OptionFacts facts)
    : QCommandLineOption(names, description), facts_(std::move(facts)) {}

CliOption::CliOption(const QStringList& names, const QString& description, const QString& valueName,
                     OptionFacts facts)
    : QCommandLineOption(names, description, valueName), facts_(std::move(facts)) {}

QStringList CliOption::writtenNames() const {
    QStringList sorted = names();
    // Stable, so names of equal length keep their declared order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return a.size() < b.size(); });
    QStringList written;
    for (const QString& name : sorted) {
        written.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    return written;
}

QString CliOption::longName() const {
    // The longest name sorts last; the option needs at least one name.
    return writtenNames().last();
}

QString CliOption::brief() const {
    static const QRegularExpression bracketed(QStringLiteral(" ?\\([^)]*\\)"));
    QString text = description();
    text.remove(bracketed);
    // The blank after each mark keeps a number such as "1.2" whole.
    for (const QString& end : {QStringLiteral("; "), QStringLiteral(". ")}) {
        if (const qsizetype at = text.indexOf(end); at >= 0) {
            text.truncate(at);
        }
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return text;
}

QList<QCommandLineOption> parserOptions(const QList<CliOption>& options) {
    // Copies the base part of each option; facts_ stays behind.
    return {options.begin(), options.end()};
}
