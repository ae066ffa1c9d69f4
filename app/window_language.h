#pragma once

#include <QString>
#include <QStringList>

// The languages the window speaks. English is the texts in the code; the others come from
// the translation files.
enum class WindowLanguage { English, Russian, Chinese };

// The environment variable that sets the window's language for one session ("ru", "zh_CN",
// "en", or any locale name), whatever the desktop asks for.
inline constexpr const char* languageOverrideVariable = "KELVANE_LANGUAGE";

// The window's language for a desktop whose user-interface languages are `uiLanguages`, most
// wanted first (QLocale::uiLanguages: LANGUAGE, LC_ALL, LC_MESSAGES, LANG), unless `override`
// names one. The first language the window speaks wins; any Chinese is the simplified one;
// without a match it is English.
WindowLanguage pickWindowLanguage(const QStringList& uiLanguages, const QString& override = {});

// The suffix of the language's translation files: "ru" for kelvane_ru.qm and qtbase_ru.qm,
// "zh_CN", and the empty text for English, which has none.
QString translationSuffix(WindowLanguage language);
