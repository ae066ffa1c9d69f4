// uninstall.exe, the uninstall command the install registers: it runs the uninstaller proper
// (uninstall-steps.exe beside it) on the folder it sits in and waits for it, so that its
// status is the uninstall's own. The uninstaller cannot delete the file it runs from, so it
// runs from a copy in a temporary folder; once it has removed the install, this program moves
// itself there too (a running program can be moved, not deleted) and removes the folder.
//   uninstall.exe [/S] [/AllUsers|/CurrentUser] [/LOG=FILE]
// Statuses: 0 everything removed; 1 cancelled; 2 the uninstaller could not run; 4 the tool
// runs from the folder (nothing removed); 5 the folder stays (files the uninstaller did not
// put there are in it, or a file or the folder could not be deleted; the log names them).
#include "setup/uninstall_command.h"

#include <string>
#include <windows.h>

namespace {

enum Status { removed = 0, cancelled = 1, failed = 2, folderStays = 5 };

constexpr wchar_t uninstallerName[] = L"uninstall-steps.exe";
constexpr wchar_t defaultLogName[] = L"kelvane-config-tool-uninstall.log";

std::wstring modulePath() {
    std::wstring path(32768, L'\0');
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(size);
    return path;
}

std::wstring folderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring temporaryFolder() {
    std::wstring base(MAX_PATH + 1, L'\0');
    base.resize(GetTempPathW(static_cast<DWORD>(base.size()), base.data()));
    // A new folder of this run's own: the process id and the time make its name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring folder = base + L"kelvane-uninstall-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(GetTickCount64() + attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            return folder;
        }
    }
    return {};
}

// Adds a line to the uninstaller's log (UTF-16 with a byte-order mark, as it writes it).
void addToLog(const std::wstring& arguments, const std::wstring& line) {
    std::wstring path = setup::logFileNamed(arguments);
    if (path.empty()) {
        std::wstring base(MAX_PATH + 1, L'\0');
        base.resize(GetTempPathW(static_cast<DWORD>(base.size()), base.data()));
        path = base + defaultLogName;
    }
    const HANDLE log = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::wstring text =
        (GetLastError() == ERROR_ALREADY_EXISTS ? L"" : L"\xFEFF") + line + L"\r\n";
    DWORD written = 0;
    WriteFile(log, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
              nullptr);
    CloseHandle(log);
}

// Says what went wrong: in the log, and in a box unless the run is silent.
void tell(const std::wstring& arguments, const std::wstring& text, int status) {
    addToLog(arguments, text + L" Status " + std::to_wstring(status) + L".");
    if (!setup::asksSilent(arguments)) {
        MessageBoxW(nullptr, text.c_str(), L"Kelvane config tool", MB_OK | MB_ICONEXCLAMATION);
    }
}

// Runs the uninstaller and waits for it: through the shell, which asks for the administrator
// rights its manifest requests. Its exit status, or `cancelled` when the user declined them.
int runAndWait(const std::wstring& program, const std::wstring& arguments) {
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
    run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    run.lpVerb = L"open";
    run.lpFile = program.c_str();
    run.lpParameters = arguments.c_str();
    run.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&run) || run.hProcess == nullptr) {
        return GetLastError() == ERROR_CANCELLED ? cancelled : -1;
    }
    WaitForSingleObject(run.hProcess, INFINITE);
    DWORD status = failed;
    GetExitCodeProcess(run.hProcess, &status);
    CloseHandle(run.hProcess);
    return static_cast<int>(status);
}

// Moves this program out of the install folder into `temporary`, or, where that is on another
// drive (a running program moves only within its drive), beside the install folder; and has
// Windows delete it and the temporary folder at the next start where it allows (with
// administrator rights).
bool moveSelfOut(const std::wstring& self, const std::wstring& folder,
                 const std::wstring& temporary) {
    std::wstring moved = temporary + L"\\uninstall.exe";
    if (!MoveFileExW(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        if (GetLastError() != ERROR_NOT_SAME_DEVICE) {
            return false;
        }
        moved = folderOf(folder) + L"\\kelvane-uninstall-" +
                std::to_wstring(GetCurrentProcessId()) + L".exe";
        if (!MoveFileExW(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return false;
        }
    }
    MoveFileExW(moved.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(temporary.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

} // namespace

int wmain() {
    const std::wstring self = modulePath();
    const std::wstring folder = folderOf(self);
    const std::wstring arguments = setup::argumentsOf(GetCommandLineW());

    const std::wstring temporary = temporaryFolder();
    const std::wstring copy = temporary + L"\\" + uninstallerName;
    const std::wstring uninstaller = folder + L"\\" + uninstallerName;
    if (temporary.empty() || !CopyFileW(uninstaller.c_str(), copy.c_str(), FALSE)) {
        tell(arguments,
             L"The uninstaller " + uninstaller + L" could not be copied to a temporary folder.",
             failed);
        if (!temporary.empty()) {
            RemoveDirectoryW(temporary.c_str());
        }
        return failed;
    }
    int status = runAndWait(copy, setup::uninstallerArguments(arguments, folder));
    DeleteFileW(copy.c_str());
    if (status < 0) {
        RemoveDirectoryW(temporary.c_str());
        tell(arguments, L"The uninstaller " + copy + L" could not be started.", failed);
        return failed;
    }
    if (status != removed && status != folderStays) {
        // Stopped before it removed anything: this program stays with the install.
        RemoveDirectoryW(temporary.c_str());
        return status;
    }
    if (!moveSelfOut(self, folder, temporary)) {
        RemoveDirectoryW(temporary.c_str());
        tell(arguments, L"The uninstall could not move " + self + L" out of its folder.",
             folderStays);
        return folderStays;
    }
    if (status == removed && !RemoveDirectoryW(folder.c_str())) {
        tell(arguments,
             L"The folder " + folder + L" could not be removed (error " +
                 std::to_wstring(GetLastError()) + L"): a program may have it open.",
             folderStays);
        return folderStays;
    }
    return status;
}
