#pragma once

#include <string>
#include <vector>

namespace setup {

// The file names of the programs running from the folder (this program excepted), once each.
std::vector<std::wstring> programsRunningFrom(const std::wstring& folder);

} // namespace setup
