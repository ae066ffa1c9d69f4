/*
 * Names the kind of a node from its mode bits. otherKindOfFile gets the mode of a path and hands
 * it to otherKindOfMode, so a mode taken from an open handle is told in the same words.
 */
#include "files/posix/file_kind.h"

#include "files/file_kind.h"

#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>

std::optional<QString> otherKindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return QCoreApplication::translate("FileKind", "a folder");
    }
    if (S_ISFIFO(mode)) {
        return QCoreApplication::translate("FileKind", "a named pipe");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QCoreApplication::translate("FileKind", "a device");
    }
    if (S_ISSOCK(mode)) {
        return QCoreApplication::translate("FileKind", "a socket");
    }
    // A type that none of the tests knows still gets a text, since an empty result would pass for
    // a regular file.
    return QCoreApplication::translate("FileKind", "no regular file");
}

std::optional<QString> otherKindOfFile(const QString& path) {
    struct stat status {};
    // stat follows links and opens nothing. Each failure gives no kind, so a path that may not be
    // looked at counts like an absent one.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return otherKindOfMode(status.st_mode);
}
