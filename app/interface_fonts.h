#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

// The families the window's text is drawn in, chosen among those that are there and draw the
// scripts the window shows (its English, Russian and Chinese texts, its digits): a family the
// font database does not hold, or one that draws none of a script's characters, would leave
// the text blank where the system falls back on a font of its own choosing.
struct FontFamilies {
    // The families the system holds, in the font database's order.
    QStringList present;
    // Whether the family draws every character of the sample text.
    std::function<bool(const QString& family, const QString& sample)> draws;
};

// Text that stands for a script: Latin letters and digits with Cyrillic ones, and Chinese.
inline const QString latinAndCyrillicSample = QStringLiteral("Aa0Жж");
inline const QString chineseSample = QStringLiteral("中文");

// The first of `preferred` that is present and draws Latin and Cyrillic text, else the
// system's own family when it does, else the first present family that does; then, unless
// that one draws Chinese too, the first of `preferredChinese` (or else of the present
// families) that draws Chinese, for the characters the first lacks. Empty when no present
// family draws Latin and Cyrillic text: the font stays as it is.
QStringList interfaceFamilies(const QStringList& preferred, const QStringList& preferredChinese,
                              const QString& systemFamily, const FontFamilies& families);

// The families the font database holds (its private ones left out), each asked whether the
// font it gives has a glyph for every character of a sample, without falling back on others.
FontFamilies installedFontFamilies();

// `base` with the families chosen from the installed ones; `base` itself when none suits.
QFont interfaceFont(const QFont& base, const QStringList& preferred,
                    const QStringList& preferredChinese);
