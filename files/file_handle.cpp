/*
 * Closes a descriptor at most once and puts errno into words.
 */
#include "files/file_handle.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

FileHandle::~FileHandle() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool FileHandle::close() {
    // Emptied before the close, so the destructor does not close the same number again, even when
    // this close fails.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
}

// Must come right after the failed system call, before another call changes errno.
Failure systemFailure(const QString& what, const QString& path) {
    return Failure{
        QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno)))};
}
