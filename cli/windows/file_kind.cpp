/*
 * Names a folder as such; any other path, a missing one included, gives no value.
 */
#include "cli/file_kind.h"

#include <QFileInfo>

std::optional<QString> otherKindOfFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("a folder");
    }
    return std::nullopt;
}
