/*
 * Tells what the current user can reach on Windows. Only the trial opening and the user's name
 * come from the system; attributes and groups are given as absent.
 */
#include "cli/doctor/device_access_probe.h"

#include <windows.h>

// Windows has no device nodes with owners and modes: a device is usable when it opens.
bool SystemAccessProbe::canReadWrite(const QString& path) const {
    // Shared both ways and closed at once, so that the trial does not shut other programs out.
    HANDLE handle =
        CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(handle);
    return true;
}

std::optional<NodeAttributes> SystemAccessProbe::attributes(const QString&) const {
    return std::nullopt;
}

QString SystemAccessProbe::userName() const {
    wchar_t name[256] = {};
    // Counted in characters, not bytes.
    DWORD size = sizeof name / sizeof name[0];
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
}

QStringList SystemAccessProbe::userGroups() const {
    return {};
}
