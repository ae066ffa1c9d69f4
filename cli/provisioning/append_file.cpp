/*
 * Takes over an already opened handle with the names used in messages, and words the failure of a
 * row written only in part.
 */
#include "cli/provisioning/append_file.h"

AppendFile::AppendFile(FileHandle file, QString path, QString what, bool emptyAtOpen)
    : file_(std::move(file)), path_(std::move(path)), what_(std::move(what)),
      emptyAtOpen_(emptyAtOpen) {}

Failure AppendFile::partlyWritten(qint64 written, qint64 size) const {
    return Failure{QStringLiteral("%1 %2 took only %3 of the %4 bytes of a row (is the disk full?)")
                       .arg(what_, path_)
                       .arg(written)
                       .arg(size)};
}
