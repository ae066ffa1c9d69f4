#include "templates/ini_file_output.h"

#include "files/save_target.h"
#include "files/write_all_bytes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Buffered bytes may meet a full disk only when they are flushed, and the rename in
// QSaveFile::commit does not look at that error: the flush and the sync are checked here.
Status flushToDisk(QSaveFile& file, const QString& path) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return writeFailure(path, file.errorString());
    }
    while (::fsync(file.handle()) != 0) {
        if (errno != EINTR) {
            return writeFailure(path, systemError());
        }
    }
    return Status::success();
}

// Makes the rename itself durable. The new file is complete by now, so a folder that cannot
// be synced does not turn the save into a failure.
void syncFolderOf(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

Status replaceFileWhole(const QString& path, const QByteArray& bytes, const WriteFilter& filter) {
    const Outcome<QString> target = saveTarget(path);
    if (!target) {
        return target.failure();
    }
    QSaveFile file(*target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        return Failure{QCoreApplication::translate("TemplateFile", "Cannot create %1: %2")
                           .arg(path, file.errorString())};
    }
    const std::unique_ptr<QIODevice> filtered = filter ? filter(file) : nullptr;
    QIODevice& sink = filtered ? *filtered : file;
    Status status = writeAllBytes(sink, bytes, path);
    if (status) {
        status = flushToDisk(file, path);
    }
    if (status) {
        status = checkSaveTargetKept(*target, path);
    }
    if (!status) {
        // The temporary file is removed and the target left as it was.
        file.cancelWriting();
        return status;
    }
    if (!file.commit()) {
        return writeFailure(path, file.errorString());
    }
    syncFolderOf(*target);
    return Status::success();
}
