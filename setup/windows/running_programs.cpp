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

std::wstring imageOf(DWORD processId) {
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (process.get() == nullptr) {
        return {};
    }
    std::wstring image(32768, L'\0');
    DWORD size = static_cast<DWORD>(image.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, image.data(), &size)) {
        return {};
    }
    image.resize(size);
    return image;
}

} // namespace

std::vector<std::wstring> programsRunningFrom(const std::wstring& folder) {
    std::vector<std::wstring> names;
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == nullptr) {
        return names;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) {
            continue;
        }
        const std::wstring image = imageOf(entry.th32ProcessID);
        const std::size_t slash = image.find_last_of(L"\\/");
        if (slash == std::wstring::npos || !sameFolderAsWritten(image.substr(0, slash), folder)) {
            continue;
        }
        std::wstring name = image.substr(slash + 1);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace setup
