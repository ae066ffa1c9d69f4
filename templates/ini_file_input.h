#pragma once

#include "files/outcome.h"

#include <QByteArray>
#include <QString>

// Reads the whole of a small regular file without ever blocking. The path is looked at
// before it is opened: anything but a regular file (a FIFO, a device, a folder, a socket) and
// a file larger than `maxBytes` fail at once. The file is then opened without blocking and
// looked at again through the open handle, so a path swapped for a FIFO in between fails
// too, and no more than `maxBytes` are ever read from a file that grows meanwhile.
Outcome<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);
