#pragma once

#include <QString>

// What the command-line tool writes differently on Windows and on Linux, each a rule of the
// platform so that both sides can be checked on either.
enum class Platform { Windows, Linux };

#ifdef _WIN32
inline constexpr Platform kThisPlatform = Platform::Windows;
#else
inline constexpr Platform kThisPlatform = Platform::Linux;
#endif

// Whether a new run log starts with a UTF-8 byte-order mark: on Windows a spreadsheet takes a
// CSV file without one for the system's code page and garbles Cyrillic and Chinese text, so
// there it does unless the user asked for none (--log-no-bom); on Linux never.
constexpr bool newRunLogHasByteOrderMark(Platform platform, bool noByteOrderMarkAsked) {
    return platform == Platform::Windows && !noByteOrderMarkAsked;
}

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
