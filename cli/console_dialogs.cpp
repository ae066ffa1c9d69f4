/*
 * Answers the dialog calls of the logger commands without a window: errors and questions are
 * collected as lines in `errors_`, and file choices come back empty.
 */
#include "cli/console_dialogs.h"

namespace {

QString oneLine(const QString& text) {
    // simplified() also trims the ends and joins runs of blanks.
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

void ConsoleDialogs::showInfo(const QString&, const QString&) {}

void ConsoleDialogs::showError(const QString&, const QString& text) {
    errors_.append(oneLine(text));
}

bool ConsoleDialogs::askYesNo(const QString&, const QString& text) {
    errors_.append(oneLine(text) + QStringLiteral(" (answered no)"));
    return false;
}

QString ConsoleDialogs::askOpenFileName(QWidget*, const QString&, const QString&) {
    return {};
}

QString ConsoleDialogs::askSaveFileName(QWidget*, const QString&, const QString&) {
    return {};
}
