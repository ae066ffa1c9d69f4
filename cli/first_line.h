#pragma once

#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <optional>

// The first line of what the file descriptor `fd` gives (standard input), its line end kept.
// It is read a byte at a time and no further than the line end, so nothing after it is taken
// and a writer that keeps a pipe open is not waited for; without a line end, up to the end of
// the input or `maxBytes` bytes. When `fd` is a terminal, `prompt` goes to `err` first, what
// is typed is not echoed, and the terminal echoes again before this returns. No value on a
// read error.
std::optional<QByteArray> readFirstLine(int fd, qint64 maxBytes, QTextStream& err,
                                        const QString& prompt);
