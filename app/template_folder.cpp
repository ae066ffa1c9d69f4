/*
 * Picks the folder a template dialog opens in, taking the first candidate that exists.
 */
#include "app/template_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString templateStartFolder(const QString& lastTemplate) {
    if (!lastTemplate.isEmpty()) {
        const QFileInfo last(lastTemplate);
        // Only the folder has to exist; the template itself may have been deleted or renamed
        // since.
        if (last.absoluteDir().exists()) {
            return last.absolutePath();
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a Documents folder that is not there.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}
