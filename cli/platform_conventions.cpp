/*
 * Makes a path absolute against the current directory, with native separators.
 */
#include "cli/platform_conventions.h"

#include <QDir>
#include <QFileInfo>

QString shownFilePath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
