#include "cli/global_options.h"

#include <QRegularExpression>

namespace {

bool isBareNumber(const QString& argument) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(argument).hasMatch();
}

} // namespace

QStringList withSimulateValue(const QStringList& arguments) {
    QStringList result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0) {
            result.append(QStringLiteral("kelvane-cli"));
        } else if (argument != QLatin1String("--simulate")) {
            result.append(argument);
        } else if (i + 1 < arguments.size() && isBareNumber(arguments[i + 1])) {
            result.append(QStringLiteral("--simulate=") + arguments[++i]);
        } else {
            result.append(QStringLiteral("--simulate=1"));
        }
    }
    return result;
}
