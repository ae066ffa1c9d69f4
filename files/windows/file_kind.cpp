/*
 * Looks for a folder only; anything else, a missing path included, gives no kind.
 */
#include "files/file_kind.h"

#include <QCoreApplication>
#include <QFileInfo>

std::optional<QString> otherKindOfFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return QCoreApplication::translate("FileKind", "a folder");
    }
    return std::nullopt;
}
