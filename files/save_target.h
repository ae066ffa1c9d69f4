#pragma once

#include "files/outcome.h"

#include <QString>

// The file a save to `path` replaces: the path itself, or the regular file a symbolic link
// leads to, so that the link stays a link and the file it leads to takes the new content.
// Only names are looked at, nothing is opened, so a FIFO or a device cannot block. Fails
// ("Cannot write PATH: it is a folder, not a regular file") when what stands at the path,
// after its links, is not a regular file, or is a read-only file (isReadOnlyFile: "Cannot write
// PATH: it is a read-only file"), and when the path is a link that leads to no file.
// A path that cannot be looked at is given back as it is: the save then creates it or fails.
Outcome<QString> saveTarget(const QString& path);

// Looks at the target once more, just before the new file is renamed over it: fails in the
// same words when something other than a regular file has taken its place since.
Status checkSaveTargetKept(const QString& target, const QString& path);
