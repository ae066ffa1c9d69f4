/*
 * Writes a buffer to a device that may take only a part at a time. `done` counts the bytes taken
 * so far: of 10 bytes with 4 taken, the next write offers the 6 from position 4.
 */
#include "files/write_all_bytes.h"

#include <QCoreApplication>

Failure writeFailure(const QString& path, const QString& why) {
    return Failure{
        QCoreApplication::translate("TemplateFile", "Cannot write %1: %2").arg(path, why)};
}

Status writeAllBytes(QIODevice& sink, const QByteArray& bytes, const QString& path) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = sink.write(bytes.constData() + done, bytes.size() - done);
        // 0 counts as a failure like -1, since the loop would otherwise never end on a device that
        // takes nothing.
        if (written <= 0) {
            return writeFailure(path, sink.errorString());
        }
        done += written;
    }
    return Status::success();
}
