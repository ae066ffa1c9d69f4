/*
 * Lists the names of programs whose image file lies directly in a given folder. One snapshot of
 * the system's processes serves both steps: first the chain of processes that led to this one is
 * worked out, then each remaining process has its image path looked up and its folder compared.
 * The chain is left out because those programs would otherwise be reported as running from the
 * folder they are working on.
 */
#include "running_programs.h"

#include "setup/path_list.h"

#include <algorithm>

// The tool help header needs windows.h before it.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

namespace setup {

namespace {

class Handle {
  public:
    // The snapshot call reports failure as INVALID_HANDLE_VALUE and OpenProcess as null; both
    // become null here, so that one test covers them.
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() {
        if (handle_ != nullptr) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// Empty when the process cannot be opened or its path cannot be read. An empty path has no slash,
// so the caller passes over that process.
std::wstring imageOf(DWORD processId) {
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (process.get() == nullptr) {
        return {};
    }
    std::wstring image(32768, L'\0');
    // Goes in as the room in characters and comes back as the length of the path without its
    // terminating zero, which is what the string is cut to.
    DWORD size = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, image.data(), &size)) {
        return {};
    }
    image.resize(size);
    return image;
}

std::vector<PROCESSENTRY32W> processes() {
    std::vector<PROCESSENTRY32W> entries;
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == nullptr) {
        return entries;
    }
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is filled in beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        entries.push_back(entry);
    }
    return entries;
}

// This program and those that started it, one from the other: an uninstaller run in its own
// folder asks through a program that runs this one.
std::vector<DWORD> callers(const std::vector<PROCESSENTRY32W>& all) {
    // Starts with this process, so it is skipped as well. With parent ids 30 -> 20 -> 10 and no
    // entry for 10, the chain is 30, 20, 10.
    std::vector<DWORD> chain{GetCurrentProcessId()};
    // Process ids are reused, so a chain may loop back on itself; a few steps are enough.
    for (int step = 0; step < 16; ++step) {
        const auto entry =
            std::find_if(all.begin(), all.end(), [&](const PROCESSENTRY32W& process) {
                return process.th32ProcessID == chain.back();
            });
        // Ends at a process that is not in the snapshot, has no parent, or whose parent is already
        // in the chain.
        if (entry == all.end() || entry->th32ParentProcessID == 0 ||
            std::find(chain.begin(), chain.end(), entry->th32ParentProcessID) != chain.end()) {
            break;
        }
        chain.push_back(entry->th32ParentProcessID);
    }
    return chain;
}

} // namespace

std::vector<std::wstring> programsRunningFrom(const std::wstring& folder) {
    std::vector<std::wstring> names;
    const std::vector<PROCESSENTRY32W> all = processes();
    const std::vector<DWORD> skipped = callers(all);
    for (const PROCESSENTRY32W& entry : all) {
        if (std::find(skipped.begin(), skipped.end(), entry.th32ProcessID) != skipped.end()) {
            continue;
        }
        const std::wstring image = imageOf(entry.th32ProcessID);
        const std::size_t slash = image.find_last_of(L"\\/");
        // The part before the last slash has to equal the folder, so a program in a subfolder does
        // not count.
        if (slash == std::wstring::npos || !sameFolderAsWritten(image.substr(0, slash), folder)) {
            continue;
        }
        std::wstring name = image.substr(slash + 1);
        // Several processes of one program give its name once, in the order of the snapshot.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace setup
