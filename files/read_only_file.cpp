/*
 * Asks both whether this user may write and whether a write bit is set at all, since root may
 * write even a file without write bits.
 */
#include "files/read_only_file.h"

#include <QFileInfo>

bool isReadOnlyFile(const QString& path) {
    const QFileInfo target(path);
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return target.exists() && !target.isDir() &&
           (!target.isWritable() || !(target.permissions() & anyWrite));
}
