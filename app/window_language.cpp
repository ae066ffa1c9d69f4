/*
 * Maps locale names to one of the window's languages, and a language to the suffix of its
 * translation files. An override decides alone; otherwise the desktop's names are tried in order
 * until one matches.
 */
#include "app/window_language.h"

#include <QLocale>
#include <optional>

namespace {

std::optional<WindowLanguage> spokenLanguage(const QString& name) {
    // A POSIX locale name ("ru_RU.UTF-8", "sr_RS@latin") without its encoding and modifier.
    const QString bare = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (bare.isEmpty()) {
        return std::nullopt;
    }
    switch (QLocale(bare).language()) {
    case QLocale::English:
        // English counts only where the name itself begins with "en", so an English that QLocale
        // arrived at from another name does not end the search before a later "ru".
        return bare.startsWith(QLatin1String("en"), Qt::CaseInsensitive)
                   ? std::optional(WindowLanguage::English)
                   : std::nullopt;
    case QLocale::Russian:
        return WindowLanguage::Russian;
    case QLocale::Chinese:
        return WindowLanguage::Chinese;
    default:
        return std::nullopt;
    }
}

} // namespace

WindowLanguage pickWindowLanguage(const QStringList& uiLanguages, const QString& override) {
    if (!override.isEmpty()) {
        // An override the window does not speak gives English, not the desktop's choice: "de" over
        // a desktop of "ru" is English.
        return spokenLanguage(override).value_or(WindowLanguage::English);
    }
    for (const QString& name : uiLanguages) {
        if (const std::optional<WindowLanguage> language = spokenLanguage(name)) {
            return *language;
        }
    }
    return WindowLanguage::English;
}

QString translationSuffix(WindowLanguage language) {
    switch (language) {
    case WindowLanguage::English:
        return {};
    case WindowLanguage::Russian:
        return QStringLiteral("ru");
    case WindowLanguage::Chinese:
        return QStringLiteral("zh_CN");
    }
    return {};
}
