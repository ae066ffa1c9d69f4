#pragma once

#include <QString>
#include <QTextStream>

// Where the command-line tool writes: results to `out`, messages and progress to `err`.
struct CliIo {
    QTextStream& out;
    QTextStream& err;

    void error(const QString& text) const { err << "kelvane-cli: " << text << Qt::endl; }
};
