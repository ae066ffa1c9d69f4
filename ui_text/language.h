#pragma once

#include <QString>
#include <array>

// The table of display strings: a tag and its English text.
//
// The tags are the keys the code looks texts up by. What the window shows in Russian or
// Chinese comes from Qt's translation files (translations/*.ts), the one home of the
// translations, in which each row is the English text in the context "LangData": a translator
// sees the text to translate, a changed English text leaves its old translation unfinished
// instead of showing it, and a text without a translation falls back to English.
struct LangRow {
    const char* tag;
    const char* english;
};

// The translation context of the table's rows.
inline constexpr const char* translationContext = "LangData";

extern const std::array<LangRow, 64> LangData;

// The display text of `strTag`: its English text as the installed translators give it (the
// English text itself where none is installed, as in kelvane-cli); the empty text for a tag
// without a row.
QString getString(const QString& strTag);
