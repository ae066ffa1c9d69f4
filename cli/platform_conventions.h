#pragma once

#include "files/file_platform.h"

#include <QString>

// What the command-line tool writes differently on Windows and on Linux, each a rule of the
// platform so that both sides can be checked on either; the platform and its file conventions
// are in files/file_platform.h.

// How help names what stops a write: the keys of a Windows console, or Ctrl-C, the service
// manager's signal and a closed terminal's.
inline QString stopKeysText(Platform platform) {
    return platform == Platform::Windows
               ? QStringLiteral("Ctrl-C (or Ctrl-Break)")
               : QStringLiteral("Ctrl-C (or SIGTERM, or SIGHUP from a closed terminal)");
}

// A file's path as the run log and JSON give it: absolute, with the platform's separators
// ("C:\Данные\план.ftpl" on Windows).
QString shownFilePath(const QString& path);
