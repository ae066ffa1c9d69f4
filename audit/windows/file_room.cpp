#include "audit/file_room.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

// Windows sets no file size limit on a process: only the room left on the volume counts.
bool fileHasRoom(const QString& path, qint64 bytes) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(folder.utf16()), &available, nullptr,
                             nullptr)) {
        return true;
    }
    return available.QuadPart >= static_cast<ULONGLONG>(bytes);
}
