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

// The one check of a file the tool reads at its start (the settings file, a key file), made
// before the file is opened: success when `path` is a regular file or nothing stands there,
// otherwise the refusal that names the file and what it is, with the fix ("the settings file
// /home/ann/.config/kelvane-config-tool/settings.ini is a named pipe, not a regular file;
// replace it with a regular file or remove it"). Opening a named pipe or some devices to read
// would wait for ever for a writer; a folder reads as empty, which would pass for a file that
// sets nothing.
Status regularFileOrAbsent(const QString& what, const QString& path);
