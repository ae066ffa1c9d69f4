#include "cli/provisioning/append_file.h"

#include "files/file_kind.h"
#include "files/posix/file_kind.h"

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

Outcome<AppendFile> AppendFile::open(const QString& path, const QString& what) {
    const QByteArray name = path.toLocal8Bit();
    // Looked at before opening: opening a named pipe for writing would wait for a reader.
    if (const std::optional<QString> kind = otherKindOfFile(path)) {
        return notARegularFile(what, path, *kind);
    }
    // Opened without blocking all the same, in case the path was replaced in between.
    FileHandle file(
        ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (file.get() < 0) {
        return systemFailure(QStringLiteral("cannot open %1").arg(what), path);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return systemFailure(QStringLiteral("cannot read %1").arg(what), path);
    }
    if (const std::optional<QString> kind = otherKindOfMode(status.st_mode)) {
        return notARegularFile(what, path, *kind);
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return systemFailure(QStringLiteral("cannot set up %1").arg(what), path);
    }
    return AppendFile(std::move(file), path, what, status.st_size == 0);
}

Status AppendFile::append(const QByteArray& bytes) {
    // One write of the whole record: with O_APPEND it lands at the end in one piece.
    const ssize_t written =
        ::write(file_.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
    if (written < 0) {
        return systemFailure(QStringLiteral("cannot write %1").arg(what_), path_);
    }
    if (written != static_cast<ssize_t>(bytes.size())) {
        removeLast(written);
        return partlyWritten(written, bytes.size());
    }
    if (::fsync(file_.get()) != 0) {
        return systemFailure(QStringLiteral("cannot flush %1").arg(what_), path_);
    }
    return Status::success();
}

void AppendFile::removeLast(qint64 bytes) {
    // The part of a record that a full disk took is the end of the file, unless another
    // program appended after it; cutting it off keeps the records after a freed disk whole.
    struct stat status {};
    if (::fstat(file_.get(), &status) == 0 && status.st_size >= bytes) {
        [[maybe_unused]] const int cut = ::ftruncate(file_.get(), status.st_size - bytes);
    }
}
