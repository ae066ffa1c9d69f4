/*
 * Converts to and from the ANSI code page with two system calls each way: the first measures and
 * shows whether the conversion is possible, the second fills a buffer of just that size. What
 * cannot be converted ends after the first call with no value.
 */
#include "files/system_text.h"

#include <windows.h>

// Qt's own conversion of the ANSI code page puts "?" in place of what it cannot hold; the
// system's conversion says so instead.
std::optional<QByteArray> encodeSystemText(const QString& text) {
    // Settled here because the system call fails on a length of 0, which would look like text that
    // does not fit.
    if (text.isEmpty()) {
        return QByteArray();
    }
    const auto* wide = reinterpret_cast<LPCWCH>(text.utf16());
    const int length = static_cast<int>(text.size());
    BOOL replaced = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps a similar character from standing in for one the code page lacks;
    // that character sets `replaced` instead.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                         nullptr, &replaced);
    if (size <= 0 || replaced) {
        return std::nullopt;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::optional<QString> decodeSystemText(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return QString();
    }
    const int length = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS makes invalid bytes fail the call with 0, where it would otherwise put
    // in a replacement.
    const int size =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.constData(), length, nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    // The size counts UTF-16 units, not bytes: two Chinese characters in code page 936 are four
    // bytes and give 2.
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.constData(), length,
                        reinterpret_cast<LPWSTR>(text.data()), size);
    return text;
}
