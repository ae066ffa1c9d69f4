// Makes kelvane-cli's manual page at build time: the hand-written page IN with its synopsis,
// global options and commands made from the table of commands, written to OUT.
//   kelvane-manual-page IN OUT
#include "cli/manual_page.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: kelvane-manual-page IN OUT\n";
        return 1;
    }
    QFile in(arguments[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "kelvane-manual-page: cannot read " << arguments[1] << ": " << in.errorString()
            << "\n";
        return 1;
    }
    const QString page = manualPage(QString::fromUtf8(in.readAll()));
    QFile out(arguments[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page.toUtf8()) < 0 ||
        !out.flush()) {
        err << "kelvane-manual-page: cannot write " << arguments[2] << ": " << out.errorString()
            << "\n";
        return 1;
    }
    return 0;
}
