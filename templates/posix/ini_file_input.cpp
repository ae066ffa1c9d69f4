/*
 * Loads a regular file into memory under a size limit, with POSIX calls. Kind and size are checked
 * by path, then again on the open descriptor, and a loop reads up to the end of the file or just
 * past the limit.
 */
#include "templates/ini_file_input.h"

#include "files/file_handle.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Status checkKindAndSize(const struct stat& info, const QString& path, qint64 maxBytes) {
    if (!S_ISREG(info.st_mode)) {
        return Failure{
            QCoreApplication::translate("TemplateFile", "%1 is not a regular file").arg(path)};
    }
    if (info.st_size > maxBytes) {
        return Failure{QCoreApplication::translate("TemplateFile", "%1 is larger than %2 bytes")
                           .arg(path)
                           .arg(maxBytes)};
    }
    return Status::success();
}

} // namespace

Outcome<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // stat follows symbolic links, so a link is judged by the file it leads to.
    if (::stat(name.constData(), &info) != 0) {
        return systemFailure(QCoreApplication::translate("TemplateFile", "Cannot open"), path);
    }
    if (auto status = checkKindAndSize(info, path, maxBytes); !status) {
        return status.failure();
    }
    // With O_NONBLOCK, opening a FIFO for reading returns at once even without a writer. O_NOCTTY
    // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor from
    // programs started later.
    const FileHandle file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return systemFailure(QCoreApplication::translate("TemplateFile", "Cannot open"), path);
    }
    if (::fstat(file.get(), &info) != 0) {
        return systemFailure(QCoreApplication::translate("TemplateFile", "Cannot read"), path);
    }
    if (auto status = checkKindAndSize(info, path, maxBytes); !status) {
        return status.failure();
    }
    // Reading stops one byte past the limit, which tells a file that grew meanwhile.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.st_size) + 1);
    char chunk[64 * 1024];
    while (bytes.size() <= maxBytes) {
        // With a limit of 1048576 bytes, 16 full chunks of 65536 reach it exactly; the next read
        // asks for 1 byte. Getting none means the file fits, getting one makes the size 1048577
        // and fails below.
        const qint64 wanted = qMin<qint64>(sizeof chunk, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(file.get(), chunk, static_cast<size_t>(wanted));
        // A signal can interrupt a read before it delivers anything; that is no error, so the read
        // is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return systemFailure(QCoreApplication::translate("TemplateFile", "Cannot read"), path);
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, got);
    }
    if (bytes.size() > maxBytes) {
        return Failure{QCoreApplication::translate("TemplateFile", "%1 is larger than %2 bytes")
                           .arg(path)
                           .arg(maxBytes)};
    }
    return bytes;
}
