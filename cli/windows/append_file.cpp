/*
 * Appends whole records to a regular file and flushes each one before reporting success. open()
 * refuses what is not a disk file, first by its path and then by the opened handle, and notes
 * whether the file was empty. append() writes through the handle kept from open() and tries to
 * take a short write off the end again.
 */
#include "cli/provisioning/append_file.h"

#include "files/file_kind.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

bool isDiskFile(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}

} // namespace

Outcome<AppendFile> AppendFile::open(const QString& path, const QString& what) {
    // Asked before opening, so that the message can name what the path is instead of a file.
    if (const std::optional<QString> kind = otherKindOfFile(path)) {
        return notARegularFile(what, path, *kind);
    }
    // _O_BINARY keeps line ends as given; _O_NOINHERIT keeps child processes from holding the
    // file.
    FileHandle file(_wopen(reinterpret_cast<const wchar_t*>(path.utf16()),
                           _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                           _S_IREAD | _S_IWRITE));
    if (file.get() < 0) {
        return systemFailure(QStringLiteral("cannot open %1").arg(what), path);
    }
    // The path does not tell a device such as NUL from a file; the open handle does.
    if (!isDiskFile(file.get())) {
        return notARegularFile(what, path, QStringLiteral("a device"));
    }
    // The offset of the end is the size.
    const qint64 size = _lseeki64(file.get(), 0, SEEK_END);
    if (size < 0) {
        return systemFailure(QStringLiteral("cannot read %1").arg(what), path);
    }
    return AppendFile(std::move(file), path, what, size == 0);
}

Status AppendFile::append(const QByteArray& bytes) {
    // One write of the whole record: opened for appending, it lands at the end in one piece.
    const int written = _write(file_.get(), bytes.constData(), static_cast<unsigned>(bytes.size()));
    if (written < 0) {
        return systemFailure(QStringLiteral("cannot write %1").arg(what_), path_);
    }
    // With 40 of 100 bytes written, the last 40 are cut off and the append fails.
    if (written != bytes.size()) {
        removeLast(written);
        return partlyWritten(written, bytes.size());
    }
    // _commit waits for FlushFileBuffers.
    if (_commit(file_.get()) != 0) {
        return systemFailure(QStringLiteral("cannot flush %1").arg(what_), path_);
    }
    return Status::success();
}

void AppendFile::removeLast(qint64 bytes) {
    const qint64 size = _lseeki64(file_.get(), 0, SEEK_END);
    // Keeps the new length from falling below zero.
    if (size >= bytes) {
        _chsize_s(file_.get(), size - bytes);
    }
}
