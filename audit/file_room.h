#pragma once

#include <QString>

// Whether the file at `path` (an SQLite database) and its journal beside it can still grow by
// `bytes`: the file system has that room free and no file size limit of this process stands in
// the way. A write refused for want of room reaches SQLite as an I/O error, which this tells
// apart from a failing disk.
bool fileHasRoom(const QString& path, qint64 bytes);
