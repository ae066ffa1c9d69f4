/*
 * Turns the calling thread's last Win32 error code into readable text, or into its number when the
 * system has no text for it.
 */
#include "seams/windows/windows_error.h"

#include <windows.h>

QString lastWindowsError() {
    // Taken first, because later calls may overwrite it.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString message = length > 0
                          ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed()
                          : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return message;
}
