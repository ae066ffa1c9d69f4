#include "audit_view/export_writing.h"

#include "files/save_target.h"
#include "files/write_all_bytes.h"

#include <QSaveFile>

Status writeExport(const QString& path, const QByteArray& bytes) {
    const Outcome<QString> target = saveTarget(path);
    if (!target) {
        return target.failure();
    }
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly)) {
        return writeFailure(path, file.errorString());
    }
    if (const Status written = writeAllBytes(file, bytes, path); !written) {
        file.cancelWriting();
        return written;
    }
    if (!file.commit()) {
        return writeFailure(path, file.errorString());
    }
    return Status::success();
}
