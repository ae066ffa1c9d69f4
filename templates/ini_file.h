#pragma once

#include "files/outcome.h"
#include "templates/ini_document.h"
#include "templates/ini_file_output.h"

#include <QString>

// INI files in the system's default encoding for text files (UTF-8 on Linux), read with
// readIni and written with writeIni.

// The largest INI file the reader takes: templates are a few hundred bytes.
inline constexpr qint64 maxIniFileBytes = 1 << 20;

// Reads and decodes the whole file. Fails when the file cannot be read, when it is not a
// regular file or is larger than maxIniFileBytes (both found before anything is read, and
// without blocking on a FIFO or a device), when its bytes are not valid in the encoding, or
// when the text is unreadable by the reading rules.
Outcome<IniDocument> readIniFile(const QString& path);

// Writes the document with the platform's line ends. The text goes to a temporary file in
// the target's folder, which replaces the target only once it is complete: on any failure
// (a value the writer refuses, a character the encoding cannot hold, a write error, a full
// disk, a folder that is gone) the earlier file is left untouched and the temporary file is
// removed. A path that is not a regular file, or a link to none, is refused and left as it
// is; a link to a regular file stays a link (see replaceFileWhole). `filter` is the write seam
// of replaceFileWhole.
Status writeIniFile(const QString& path, const IniDocument& document,
                    const WriteFilter& filter = {});
