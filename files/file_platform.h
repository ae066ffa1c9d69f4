#pragma once

// The platform whose conventions a file the tool writes follows, each a rule of the platform so
// that both sides can be checked on either.
enum class Platform { Windows, Linux };

#ifdef _WIN32
inline constexpr Platform kThisPlatform = Platform::Windows;
#else
inline constexpr Platform kThisPlatform = Platform::Linux;
#endif

// Whether a new run log starts with a UTF-8 byte-order mark: on Windows a spreadsheet takes a
// CSV file without one for the system's code page and garbles Cyrillic and Chinese text, so
// there it does unless the user asked for none (--log-no-bom); on Linux never. An export of the
// audit trail follows the same rule, with no mark asked away.
constexpr bool newRunLogHasByteOrderMark(Platform platform, bool noByteOrderMarkAsked) {
    return platform == Platform::Windows && !noByteOrderMarkAsked;
}
