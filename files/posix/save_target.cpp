/*
 * Settles which file a save may replace, in two looks at the file system. saveTarget first tells a
 * symbolic link from what it leads to, and gives back the path itself or the file behind the link;
 * checkSaveTargetKept then looks at that result again before the rename. Refusals name the path
 * that was asked for, not the resolved one.
 */
#include "files/save_target.h"

#include "files/read_only_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace {

Failure refused(const QString& path, const QString& why) {
    return Failure{
        QCoreApplication::translate("TemplateFile", "Cannot write %1: %2").arg(path, why)};
}

// What a node that is no regular file is, for the message that refuses it.
QString kindOf(mode_t mode) {
    // The table holds plain literals marked for the translation tools; the one that matches is
    // translated at the lookup, in the language then installed.
    static constexpr std::pair<mode_t, const char*> kinds[] = {
        {S_IFDIR, QT_TRANSLATE_NOOP("TemplateFile", "a folder")},
        {S_IFIFO, QT_TRANSLATE_NOOP("TemplateFile", "a FIFO")},
        {S_IFCHR, QT_TRANSLATE_NOOP("TemplateFile", "a character device")},
        {S_IFBLK, QT_TRANSLATE_NOOP("TemplateFile", "a block device")},
        {S_IFSOCK, QT_TRANSLATE_NOOP("TemplateFile", "a socket")},
        {S_IFLNK, QT_TRANSLATE_NOOP("TemplateFile", "a symbolic link")},
    };
    for (const auto& [kind, name] : kinds) {
        // The type is one value within S_IFMT, not a set of flags, so it is compared whole: a
        // block device (0060000) contains the bit of a folder (0040000).
        if ((mode & S_IFMT) == kind) {
            return QCoreApplication::translate("TemplateFile", name);
        }
    }
    return QCoreApplication::translate("TemplateFile", "a special file");
}

Failure readOnly(const QString& path) {
    return refused(path, QCoreApplication::translate("TemplateFile", "it is a read-only file"));
}

enum class Reached { Directly, ThroughLink };

Failure notRegular(const QString& path, mode_t mode, Reached reached = Reached::Directly) {
    const QString why =
        reached == Reached::ThroughLink
            ? QCoreApplication::translate("TemplateFile",
                                          "it is a symbolic link to %1, not a regular file")
            : QCoreApplication::translate("TemplateFile", "it is %1, not a regular file");
    return refused(path, why.arg(kindOf(mode)));
}

} // namespace

Outcome<QString> saveTarget(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    // lstat shows the entry itself. With stat a link would look like its file, and the save would
    // replace the link.
    if (::lstat(name.constData(), &entry) != 0) {
        return path;
    }
    if (!S_ISLNK(entry.st_mode)) {
        if (!S_ISREG(entry.st_mode)) {
            return notRegular(path, entry.st_mode);
        }
        return isReadOnlyFile(path) ? Outcome<QString>(readOnly(path)) : Outcome<QString>(path);
    }
    struct stat target {};
    // A link whose target is missing, out of reach or part of a loop fails here.
    if (::stat(name.constData(), &target) != 0) {
        // Read before the translation calls, which could change errno.
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        return refused(path, QCoreApplication::translate(
                                 "TemplateFile", "it is a symbolic link that leads to no file (%1)")
                                 .arg(error));
    }
    if (!S_ISREG(target.st_mode)) {
        return notRegular(path, target.st_mode, Reached::ThroughLink);
    }
    // The rename needs the name of the file itself; over `path` it would put a regular file in
    // place of the link.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // Empty when the file has gone since the stat above.
    if (resolved.isEmpty()) {
        return refused(path, QCoreApplication::translate("TemplateFile",
                                                         "its symbolic link cannot be followed"));
    }
    if (isReadOnlyFile(resolved)) {
        return readOnly(path);
    }
    return resolved;
}

Status checkSaveTargetKept(const QString& target, const QString& path) {
    struct stat entry {};
    // lstat also catches a link put in the target's place, which kindOf then names "a symbolic
    // link". A target that is gone passes, since the rename can still put the new file there.
    if (::lstat(QFile::encodeName(target).constData(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
        return notRegular(path, entry.st_mode);
    }
    return Status::success();
}
