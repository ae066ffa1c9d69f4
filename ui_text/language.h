#pragma once

#include <QString>
#include <array>

// The table of display strings: a tag and its text in English, Russian and Chinese.
//
// The tags are the keys the code looks texts up by. What the window shows in Russian or
// Chinese comes from Qt's translation files (translations/*.ts), in which each row is the
// English text in the context "LangData": a translator sees the text to translate, a changed
// English text leaves its old translation unfinished instead of showing it, and a text without
// a translation falls back to English. The Russian and Chinese columns below are the table's
// own data, which getString(tag, language) reads; the window does not show them.
struct LangRow {
    const char* tag;
    const char* english;
    const char* russian;
    const char* chinese;
};

inline constexpr int English = 1;
inline constexpr int Russian = 2;
inline constexpr int Chinese = 3;
// The column getString(tag) starts from; the translators installed at start turn its text into
// the user's language.
inline constexpr int currentLanguage = English;

// The translation context of the table's rows.
inline constexpr const char* translationContext = "LangData";

extern const std::array<LangRow, 64> LangData;

// The display text of `strTag`: its English text as the installed translators give it (the
// English text itself where none is installed, as in kelvane-cli); the empty text for a tag
// without a row.
QString getString(const QString& strTag);
// The same lookup in any column; the tag itself for a column that does not exist.
QString getString(const QString& strTag, int language);
