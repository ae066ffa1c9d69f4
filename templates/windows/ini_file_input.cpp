/*
 * Reads a regular file into memory up to a size limit. The file is opened once, and its kind and
 * size are asked of that handle and not of the path, so the checks concern the same file that is
 * read. The limit is tested on the reported size before reading and on the bytes received
 * afterwards.
 */
#include "templates/ini_file_input.h"

#include "seams/windows/windows_error.h"

#include <QCoreApplication>
#include <windows.h>

namespace {

Failure systemFailure(const QString& what, const QString& path) {
    return Failure{QStringLiteral("%1 %2: %3").arg(what, path, lastWindowsError())};
}

} // namespace

// Opened for reading with sharing for others' reads and writes, then looked at through the
// handle: a folder, a device or a pipe is refused before a byte is read.
Outcome<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened at all, so that it is refused below as no
    // regular file.
    HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return systemFailure(QCoreApplication::translate("TemplateFile", "Cannot open"), path);
    }
    // Closes the handle on every return from here on.
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{file};
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Failure{
            QCoreApplication::translate("TemplateFile", "%1 is not a regular file").arg(path)};
    }
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined; a high part of 1
    // and a low part of 0 give 4294967296.
    const qint64 size = (static_cast<qint64>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > maxBytes) {
        return Failure{QCoreApplication::translate("TemplateFile", "%1 is larger than %2 bytes")
                           .arg(path)
                           .arg(maxBytes)};
    }
    // Reading stops one byte past the limit, which tells a file that grew meanwhile.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(size) + 1);
    char chunk[64 * 1024];
    while (bytes.size() <= maxBytes) {
        // With a limit of 100000, full reads ask for 65536 and then 34465 bytes, 100001 in all.
        const qint64 wanted = qMin<qint64>(sizeof chunk, maxBytes + 1 - bytes.size());
        DWORD got = 0;
        if (!ReadFile(file, chunk, static_cast<DWORD>(wanted), &got, nullptr)) {
            return systemFailure(QCoreApplication::translate("TemplateFile", "Cannot read"), path);
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    if (bytes.size() > maxBytes) {
        return Failure{QCoreApplication::translate("TemplateFile", "%1 is larger than %2 bytes")
                           .arg(path)
                           .arg(maxBytes)};
    }
    return bytes;
}
