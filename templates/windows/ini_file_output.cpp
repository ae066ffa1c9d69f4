#include "templates/ini_file_output.h"

#include "files/save_target.h"
#include "files/write_all_bytes.h"
#include "seams/windows/windows_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <io.h>
#include <windows.h>

namespace {

// Buffered bytes may meet a full disk only when they are flushed; FlushFileBuffers then
// waits until the file's bytes are on the disk.
Status flushToDisk(QFile& file, const QString& path) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return writeFailure(path, file.errorString());
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) {
        return writeFailure(path, lastWindowsError());
    }
    return Status::success();
}

// Puts the complete temporary file in the target's place in one step, which Windows does not
// report done before the move is on the disk.
Status moveOver(const QString& temporary, const QString& target, const QString& path) {
    const QString from = QDir::toNativeSeparators(temporary);
    const QString to = QDir::toNativeSeparators(target);
    if (!MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return writeFailure(path, lastWindowsError());
    }
    return Status::success();
}

// A new file beside the target, under a name no other file has, removed when it goes unless
// it has taken the target's place. (QTemporaryFile keeps its handle open after close, which
// Windows will not move.)
class TemporaryBeside {
  public:
    explicit TemporaryBeside(const QFileInfo& target) {
        for (int attempt = 0; attempt < 16 && !file_.isOpen(); ++attempt) {
            file_.setFileName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                              QStringLiteral(".%1").arg(QRandomGenerator::system()->generate(), 8,
                                                        16, QLatin1Char('0')));
            created_ = file_.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
    }
    ~TemporaryBeside() {
        if (created_ && !moved_) {
            file_.close();
            QFile::remove(file_.fileName());
        }
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    QFile& file() { return file_; }
    void moved() { moved_ = true; }

  private:
    QFile file_;
    bool created_ = false;
    bool moved_ = false;
};

} // namespace

Status replaceFileWhole(const QString& path, const QByteArray& bytes, const WriteFilter& filter) {
    const Outcome<QString> target = saveTarget(path);
    if (!target) {
        return target.failure();
    }
    const QFileInfo targetInfo(*target);
    TemporaryBeside temporary(targetInfo);
    QFile& file = temporary.file();
    if (!file.isOpen()) {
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
        return status;
    }
    file.close();
    if (targetInfo.exists()) {
        QFile::setPermissions(file.fileName(), targetInfo.permissions());
    }
    if (status = moveOver(file.fileName(), *target, path); !status) {
        return status;
    }
    temporary.moved();
    return Status::success();
}
