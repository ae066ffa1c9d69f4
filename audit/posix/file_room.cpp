/*
 * Compares the bytes wanted with the free space and with the process's file size limit; a query
 * that fails counts as no obstacle.
 */
#include "audit/file_room.h"

#include <QFile>
#include <QFileInfo>
#include <sys/resource.h>
#include <sys/statvfs.h>

bool fileHasRoom(const QString& path, qint64 bytes) {
    const QFileInfo file(path);
    struct statvfs space {};
    if (::statvfs(QFile::encodeName(file.absolutePath()).constData(), &space) == 0 &&
        static_cast<qint64>(space.f_bavail) * static_cast<qint64>(space.f_frsize) < bytes) {
        return false;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return true;
    }
    // With a limit of 10000 and 4000 to write, each file may hold at most 6000 now; an absent
    // journal counts as 0.
    const auto room = static_cast<qint64>(limit.rlim_cur) - bytes;
    return file.size() <= room && QFileInfo(path + QStringLiteral("-wal")).size() <= room;
}
