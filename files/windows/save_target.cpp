/*
 * Decides which file a save replaces from what QFileInfo tells. saveTarget splits on whether the
 * path is a symbolic link: a plain entry is judged as it stands, while a link must lead to an
 * existing, regular and writable file, whose own name is given back. checkSaveTargetKept repeats
 * the test of the kind on that result before the rename.
 */
#include "files/save_target.h"

#include "files/read_only_file.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

Failure refused(const QString& path, const QString& why) {
    return Failure{
        QCoreApplication::translate("TemplateFile", "Cannot write %1: %2").arg(path, why)};
}

Failure readOnly(const QString& path) {
    return refused(path, QCoreApplication::translate("TemplateFile", "it is a read-only file"));
}

// What stands at `info`'s path when it is no regular file; nothing when it is one or when
// nothing stands there.
std::optional<QString> otherKind(const QFileInfo& info) {
    if (!info.exists() || info.isFile()) {
        return std::nullopt;
    }
    return info.isDir() ? QCoreApplication::translate("TemplateFile", "a folder")
                        : QCoreApplication::translate("TemplateFile", "a special file");
}

} // namespace

Outcome<QString> saveTarget(const QString& path) {
    const QFileInfo entry(path);
    // Must be asked first: exists, isFile and isDir speak of what a link leads to, so they cannot
    // show that the path is a link.
    if (!entry.isSymLink()) {
        if (const auto kind = otherKind(entry)) {
            return refused(
                path, QCoreApplication::translate("TemplateFile", "it is %1, not a regular file")
                          .arg(*kind));
        }
        // A path where nothing stands gets here too and comes back unchanged, since a missing file
        // does not count as read-only.
        return isReadOnlyFile(path) ? Outcome<QString>(readOnly(path)) : Outcome<QString>(path);
    }
    // For a link, exists() is about its target, so false means the link leads nowhere.
    if (!entry.exists()) {
        return refused(path, QCoreApplication::translate(
                                 "TemplateFile", "it is a symbolic link that leads to no file"));
    }
    if (const auto kind = otherKind(entry)) {
        return refused(path, QCoreApplication::translate(
                                 "TemplateFile", "it is a symbolic link to %1, not a regular file")
                                 .arg(*kind));
    }
    // The save must replace the file itself; a rename over `path` would replace the link.
    const QString resolved = entry.canonicalFilePath();
    if (resolved.isEmpty()) {
        return refused(path, QCoreApplication::translate("TemplateFile",
                                                         "its symbolic link cannot be followed"));
    }
    // The test is made on the resolved file, the refusal names the link, which is the path the
    // caller knows.
    if (isReadOnlyFile(resolved)) {
        return readOnly(path);
    }
    return resolved;
}

Status checkSaveTargetKept(const QString& target, const QString& path) {
    const QFileInfo entry(target);
    // Only the kind is tested again, not whether the file is read-only. A target that has gone
    // passes, as a new file may take its place.
    if (const auto kind = otherKind(entry)) {
        return refused(
            path,
            QCoreApplication::translate("TemplateFile", "it is %1, not a regular file").arg(*kind));
    }
    return Status::success();
}
