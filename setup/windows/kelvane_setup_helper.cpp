// The installer's and uninstaller's helper: changes the PATH outside the installer's own
// strings, which hold 1,024 characters, and finds the tool's programs still running.
//   kelvane-setup-helper path-add machine|user FOLDER
//       0 added, 3 there already, 4 added as a new Path value
//   kelvane-setup-helper path-remove machine|user FOLDER [--delete-empty]
//       0 removed, 3 not there; --delete-empty deletes a Path value left empty
//   kelvane-setup-helper running FOLDER
//       0 nothing runs from FOLDER, 3 something does (its names on standard output)
// 1 means the registry could not be read or written, 2 a wrong command line.
#include "environment_path.h"
#include "running_programs.h"
#include "setup/path_list.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

enum Exit { changed = 0, failed = 1, usage = 2, unchanged = 3, created = 4 };

std::wstring expanded(std::wstring_view text) {
    const std::wstring source(text);
    std::wstring result(32768, L'\0');
    const DWORD size =
        ExpandEnvironmentStringsW(source.c_str(), result.data(), static_cast<DWORD>(result.size()));
    if (size == 0 || size > result.size()) {
        return source;
    }
    result.resize(size - 1);
    return result;
}

// An entry names the folder as written or once its %VARIABLES% are expanded.
bool sameFolderExpanded(std::wstring_view entry, std::wstring_view folder) {
    return setup::sameFolderAsWritten(entry, folder) ||
           setup::sameFolderAsWritten(expanded(entry), folder);
}

std::optional<setup::PathScope> scopeNamed(const std::wstring& name) {
    if (name == L"machine") {
        return setup::PathScope::machine;
    }
    if (name == L"user") {
        return setup::PathScope::user;
    }
    return std::nullopt;
}

int addFolder(setup::PathScope scope, const std::wstring& folder) {
    std::optional<setup::StoredPath> path = setup::readStoredPath(scope);
    if (!path) {
        return failed;
    }
    const std::optional<std::wstring> added =
        setup::withFolderAdded(path->text, folder, sameFolderExpanded);
    if (!added) {
        return unchanged;
    }
    const bool existed = path->exists;
    path->text = *added;
    if (!setup::writeStoredPath(scope, *path)) {
        return failed;
    }
    setup::announceEnvironmentChange();
    return existed ? changed : created;
}

int removeFolder(setup::PathScope scope, const std::wstring& folder, bool deleteEmpty) {
    std::optional<setup::StoredPath> path = setup::readStoredPath(scope);
    if (!path) {
        return failed;
    }
    const std::optional<std::wstring> removed =
        setup::withFolderRemoved(path->text, folder, setup::sameFolderAsWritten);
    if (!removed) {
        return unchanged;
    }
    path->text = *removed;
    const bool written = deleteEmpty && removed->empty() ? setup::deleteStoredPath(scope)
                                                         : setup::writeStoredPath(scope, *path);
    if (!written) {
        return failed;
    }
    setup::announceEnvironmentChange();
    return changed;
}

int listRunning(const std::wstring& folder) {
    const std::vector<std::wstring> names = setup::programsRunningFrom(folder);
    for (const std::wstring& name : names) {
        std::fwprintf(stdout, L"%ls\n", name.c_str());
    }
    return names.empty() ? changed : unchanged;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == L"running") {
        return listRunning(arguments[1]);
    }
    if (arguments.size() < 3) {
        return usage;
    }
    const std::optional<setup::PathScope> scope = scopeNamed(arguments[1]);
    if (!scope) {
        return usage;
    }
    if (arguments[0] == L"path-add" && arguments.size() == 3) {
        return addFolder(*scope, arguments[2]);
    }
    if (arguments[0] == L"path-remove" && arguments.size() <= 4) {
        const bool deleteEmpty = arguments.size() == 4 && arguments[3] == L"--delete-empty";
        if (arguments.size() == 4 && !deleteEmpty) {
            return usage;
        }
        return removeFolder(*scope, arguments[2], deleteEmpty);
    }
    return usage;
}
