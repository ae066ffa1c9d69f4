/*
 * Words the refusal of a path that is no regular file and builds the start-up check on it. The
 * kind comes from otherKindOfFile, which each platform implements for itself; no kind means
 * success, for a regular file and an absent one alike.
 */
#include "files/file_kind.h"

#include <QCoreApplication>

Failure notARegularFile(const QString& what, const QString& path, const QString& kind) {
    return Failure{QCoreApplication::translate("FileKind", "%1 %2 is %3, not a regular file")
                       .arg(what, path, kind)};
}

Status regularFileOrAbsent(const QString& what, const QString& path) {
    const std::optional<QString> kind = otherKindOfFile(path);
    if (!kind) {
        return Status::success();
    }
    return Failure{
        notARegularFile(what, path, *kind).message +
        QCoreApplication::translate("FileKind", "; replace it with a regular file or remove it")};
}
