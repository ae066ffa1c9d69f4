#pragma once

#include "files/outcome.h"

#include <QString>
#include <optional>

// What stands at `path` when it is no regular file, in words: "a folder", "a named pipe", "a
// device", "a socket"; nothing for a regular file and when nothing stands there. Only the
// name is looked at (through symbolic links), so a named pipe without a writer or a device
// never blocks. On Windows, where devices and pipes show only once opened, only a folder is
// told here.
std::optional<QString> otherKindOfFile(const QString& path);

// The refusal of a path for what stands there: "`what` `path` is `kind`, not a regular file"
// ("the run log runs.csv is a named pipe, not a regular file").
Failure notARegularFile(const QString& what, const QString& path, const QString& kind);
