#pragma once

#include <string>
#include <vector>

namespace setup {

// The file names of the programs running from the folder, once each; this program and those
// that started it are not counted.
std::vector<std::wstring> programsRunningFrom(const std::wstring& folder);

} // namespace setup
