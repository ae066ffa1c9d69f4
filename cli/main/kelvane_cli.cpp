// Entry point of kelvane-cli: the command line in, an exit code out.
#include "cli/cli_app.h"
#include "cli/process_setup.h"
#include "config/secret_box.h"
#include "ui_text/tool_version.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvane-cli"));
    QCoreApplication::setApplicationVersion(toolVersion());
    setUpProcess();

    QTextStream out(stdout);
    QTextStream err(stderr);
    SecretBox secrets;
    const int code = runCli(QCoreApplication::arguments(), CliIo{out, err}, makeBackend, secrets);
    out.flush();
    err.flush();
    return code;
}
