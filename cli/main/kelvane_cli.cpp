// Entry point of kelvane-cli: the command line in, an exit code out.
#include "cli/argument_text.h"
#include "cli/cli_app.h"
#include "cli/first_line.h"
#include "cli/process_setup.h"
#include "secrets/secret_box.h"
#include "ui_text/tool_version.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

// A question on standard error, its answer one line of standard input.
std::optional<QString> askOnTerminal(QTextStream& err, const QString& question) {
    err << question;
    // The question ends without a line end of its own, so it must be pushed out before the read
    // blocks.
    err.flush();
    QTextStream in(stdin);
    QString line;
    // End of input gives no answer at all, whereas an empty line is returned as an empty string.
    if (!in.readLineInto(&line)) {
        return std::nullopt;
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvane-cli"));
    QCoreApplication::setApplicationVersion(toolVersion());
    setUpProcess();

    QTextStream out(stdout);
    QTextStream err(stderr);
    SecretBox secrets;
    CliIo io{out, err};
    io.auditSources = AuditSources::ofThisProcess();
    io.dataFolders = DataFolders::ofThisUser();
    // The lambdas hold `err` by reference, which works because it lives in main until after runCli
    // returns.
    io.readStandardInputLine = [&err](const QString& prompt, qint64 maxBytes) {
        return readFirstLine(fileno(stdin), maxBytes, err, prompt);
    };
    // io.ask is set only when standard input is a terminal, so piped input is not consumed as
    // answers.
    if (isatty(fileno(stdin)) != 0) {
        io.ask = [&err](const QString& question) { return askOnTerminal(err, question); };
    }
    const int code = runCli(QCoreApplication::arguments(), io, makeBackend, secrets,
                            argumentsNotText(argc, argv));
    out.flush();
    err.flush();
    return code;
}
