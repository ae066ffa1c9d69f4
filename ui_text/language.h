#pragma once

#include <QString>
#include <array>

// The table of display strings: a tag and its text in English, Russian and Chinese.
struct LangRow {
    const char* tag;
    const char* english;
    const char* russian;
    const char* chinese;
};

inline constexpr int English = 1;
inline constexpr int Russian = 2;
inline constexpr int Chinese = 3;
// The column in use. Only English is shown.
inline constexpr int currentLanguage = English;

extern const std::array<LangRow, 64> LangData;

// The display text of `strTag` in the language in use; its English text where that is
// empty; the empty text for a tag without a row.
QString getString(const QString& strTag);
// The same lookup in any column; the tag itself for a column that does not exist.
QString getString(const QString& strTag, int language);
