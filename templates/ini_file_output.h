#pragma once

#include "files/outcome.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

// Stands between the bytes being written and the temporary file that receives them. The
// ordinary writer passes them straight to the file; a test puts a device here that fails
// part-way, as a full disk would.
using WriteFilter = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;

// Replaces the file at `path` by `bytes` as a whole. The bytes go to a temporary file in the
// target's folder; every write, the flush of the buffer and the sync to the disk are checked,
// and only a file complete on disk is renamed over the target. On any failure (a folder that
// is gone, a full disk, a write error) the earlier file keeps every byte it had and the
// temporary file is removed. An earlier file's permissions carry over to the new one.
// A path that is a symbolic link to a regular file stays a link: the file it leads to is
// replaced, the temporary file written in that file's folder. A path that stands, after its
// links, for anything but a regular file (a folder, a FIFO, a device, a socket) is refused,
// and so is a link that leads to no file; neither is opened, and nothing is created.
Status replaceFileWhole(const QString& path, const QByteArray& bytes,
                        const WriteFilter& filter = {});
