#include "app/start_arguments.h"

#include <QCommandLineParser>

QString templateArgument(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("template"), QStringLiteral("a .ftpl file"));
    // A parse that meets an unknown option still gives the positional arguments.
    parser.parse(arguments);
    const QStringList files = parser.positionalArguments();
    return files.isEmpty() ? QString() : files.front();
}
