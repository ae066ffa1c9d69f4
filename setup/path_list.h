#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A PATH value as the registry holds it: entries separated by ';', an entry that holds a ';'
// in double quotes. The functions here change one entry and leave every other character of
// the value as it was: other entries, empty entries, quotes and unexpanded %VARIABLES%.
namespace setup {

// Whether a PATH entry (as written, quotes removed) names the given folder.
using SameFolder = std::function<bool(std::wstring_view entry, std::wstring_view folder)>;

// Compares folders as Windows names them: letters in either case, a trailing backslash or not.
// Environment variables are compared as written (the caller may expand them first).
bool sameFolderAsWritten(std::wstring_view entry, std::wstring_view folder);

bool containsFolder(std::wstring_view path, std::wstring_view folder, const SameFolder& same);

// The value with the folder appended as its last entry; nothing when it is there already.
std::optional<std::wstring> withFolderAdded(std::wstring_view path, std::wstring_view folder,
                                            const SameFolder& same);

// The value without the last entry that names the folder, with that entry's separator;
// nothing when no entry names it.
std::optional<std::wstring> withFolderRemoved(std::wstring_view path, std::wstring_view folder,
                                              const SameFolder& same);

} // namespace setup
