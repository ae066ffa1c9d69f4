#pragma once

#include <optional>
#include <string>
#include <windows.h>

namespace setup {

// Whose PATH: every user's (the machine's environment) or the current user's.
enum class PathScope { machine, user };

// The Path value as stored: its text, its type (REG_EXPAND_SZ keeps %VARIABLES% unexpanded)
// and the terminating zeros the stored data ended in, written back as they were.
struct StoredPath {
    bool exists = false;
    std::wstring text;
    DWORD type = REG_EXPAND_SZ;
    std::size_t terminators = 1;
};

// Nothing when the environment key cannot be opened or read.
std::optional<StoredPath> readStoredPath(PathScope scope);
bool writeStoredPath(PathScope scope, const StoredPath& path);
bool deleteStoredPath(PathScope scope);

// Tells the running programs (Explorer above all) that the environment changed, so that
// programs started afterwards see the new PATH.
void announceEnvironmentChange();

} // namespace setup
