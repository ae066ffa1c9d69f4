#pragma once

#include <QString>

// Whether `path` names a file (after its links) that a save must not replace because it is
// read-only: nobody may write it, or this user may not. A save writes a new file and renames
// it over the old one, which would leave a read-only file writable. Nothing that stands at the
// path, or a folder, is no read-only file.
bool isReadOnlyFile(const QString& path);
