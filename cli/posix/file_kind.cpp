/*
 * Puts into words what a path is when it is not a regular file; no value means either a regular
 * file or a path that stat could not read.
 */
#include "cli/posix/file_kind.h"

#include "cli/file_kind.h"

#include <QFile>
#include <sys/stat.h>

std::optional<QString> otherKindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a named pipe");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    return QStringLiteral("no regular file");
}

std::optional<QString> otherKindOfFile(const QString& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a folder gives "a folder".
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return otherKindOfMode(status.st_mode);
}
