#pragma once

#include "cli/cli_io.h"
#include "files/outcome.h"

#include <QByteArray>
#include <QString>

// How a secret given in a file of its own is named in what the tool says of it.
struct SecretFileNames {
    QString what;   // "the PDF password"
    QString option; // "--pdf-password-file"
    QString prompt; // on a terminal, before what is typed: "PDF password: "
    QString ending; // after a refusal: "; nothing was sent", or nothing
};

// A secret that never stands on the command line, where every user of the computer can read it
// in the process list: the first line of a small regular file, its line end left off, or with
// `path` "-" the first line of standard input, read no further and without echo on a terminal.
// A path that is a folder, a named pipe or a device is refused at once (a pipe would keep the
// tool waiting for its writer), and so is a file too large to be a password file. The
// messages name the file (or standard input), never what it holds. The line may be empty: the
// caller judges what it holds.
Outcome<QString> readSecretFile(const CliIo& io, const QString& path, const SecretFileNames& names);

// "standard input" for "-", else the path: where a secret file's line came from, in messages.
QString secretSourceName(const QString& path);

// The secret in the bytes of a secret file: its first line, without the line end.
QString firstLineOf(const QByteArray& bytes);
