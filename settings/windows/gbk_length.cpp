#include "settings/input_rules.h"

#include <windows.h>

namespace {

constexpr UINT kGbkCodePage = 936;

} // namespace

// The system's own GBK table (code page 936). A character it cannot hold, an unpaired
// surrogate included, would be replaced by the default character, which the conversion
// reports; a near character ("best fit") is never taken for it.
std::optional<qsizetype> gbkByteLength(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    BOOL replaced = FALSE;
    const int bytes = WideCharToMultiByte(
        kGbkCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(text.utf16()),
        static_cast<int>(text.size()), nullptr, 0, nullptr, &replaced);
    if (bytes <= 0 || replaced) {
        return std::nullopt;
    }
    return bytes;
}
