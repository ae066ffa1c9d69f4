/*
 * Decides which file a save really writes to, and refuses anything but a regular file.
 * saveTarget() follows a symbolic link to the file behind it, so that a save can replace the
 * contents there and leave the link in place. checkSaveTargetKept() takes that resolved name and
 * looks at it again.
 */
#include "config/save_target.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {

Failure refused(const QString& path, const QString& why) {
    // Both texts go into one arg() call, so a "%2" inside a path is not taken for a placeholder.
    return Failure{QStringLiteral("Cannot write %1: %2").arg(path, why)};
}

// What a node that is no regular file is, for the message that refuses it.
QString kindOf(mode_t mode) {
    static constexpr std::pair<mode_t, const char*> kinds[] = {
        {S_IFDIR, "a folder"},       {S_IFIFO, "a FIFO"},    {S_IFCHR, "a character device"},
        {S_IFBLK, "a block device"}, {S_IFSOCK, "a socket"}, {S_IFLNK, "a symbolic link"},
    };
    for (const auto& [kind, name] : kinds) {
        // The type bits are compared as a whole because they are not separate flags: S_IFBLK
        // contains the bit of S_IFDIR.
        if ((mode & S_IFMT) == kind) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("a special file");
}

// With `through` set, the message reads "it is a symbolic link to a folder, not a regular file".
Failure notRegular(const QString& path, mode_t mode, const QString& through = {}) {
    return refused(path,
                   QStringLiteral("it is %1%2, not a regular file").arg(through, kindOf(mode)));
}

} // namespace

Outcome<QString> saveTarget(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    // lstat() looks at the link itself. If it fails, as for a file that does not exist yet, the
    // path is returned unchanged.
    if (::lstat(name.constData(), &entry) != 0) {
        return path;
    }
    if (!S_ISLNK(entry.st_mode)) {
        return S_ISREG(entry.st_mode) ? Outcome<QString>(path) : notRegular(path, entry.st_mode);
    }
    struct stat target {};
    // stat() follows the whole chain of links, so a dangling link or a loop fails here.
    if (::stat(name.constData(), &target) != 0) {
        return refused(path, QStringLiteral("it is a symbolic link that leads to no file (%1)")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!S_ISREG(target.st_mode)) {
        return notRegular(path, target.st_mode, QStringLiteral("a symbolic link to "));
    }
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() returns an empty text when the file does not exist, which can happen if
    // it vanished after stat().
    if (resolved.isEmpty()) {
        return refused(path, QStringLiteral("its symbolic link cannot be followed"));
    }
    return resolved;
}

// A link now found at the target is refused, since lstat() does not follow it; a missing target
// passes. The message names `path`, not the resolved target.
Status checkSaveTargetKept(const QString& target, const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(target).constData(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
        return notRegular(path, entry.st_mode);
    }
    return Status::success();
}
