/*
 * Loads up to two translators for the language, installs those that were found, and takes them out
 * again on destruction. The application object must exist first, since the folders are worked out
 * from the executable's place.
 */
#include "app/window_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <cstdio>

namespace {

// QTranslator::load adds ".qm" itself and also tries shortened names, so kelvane_zh.qm in an
// earlier folder wins over kelvane_zh_CN.qm in a later one.
bool loadFrom(QTranslator& translator, const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        if (translator.load(name, folder)) {
            return true;
        }
    }
    return false;
}

} // namespace

WindowTranslations::WindowTranslations(WindowLanguage language, const QStringList& folders) {
    const QString suffix = translationSuffix(language);
    if (suffix.isEmpty()) {
        return;
    }
    if (loadFrom(own_, QStringLiteral("kelvane_") + suffix, folders)) {
        ownInstalled_ = QCoreApplication::installTranslator(&own_);
    } else {
        std::fprintf(stderr,
                     "kelvane-config-tool: no translation kelvane_%s.qm in %s; the window "
                     "speaks English\n",
                     qPrintable(suffix), qPrintable(folders.join(QStringLiteral(", "))));
    }
    // Without Qt's own file the standard buttons stay English; the window's texts do not.
    if (loadFrom(qt_, QStringLiteral("qtbase_") + suffix, folders)) {
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    }
}

WindowTranslations::~WindowTranslations() {
    // The flags limit removal to what was really installed, in the reverse order of installing.
    if (qtInstalled_) {
        QCoreApplication::removeTranslator(&qt_);
    }
    if (ownInstalled_) {
        QCoreApplication::removeTranslator(&own_);
    }
}

bool WindowTranslations::ownTextsLoaded() const {
    return ownInstalled_;
}

QStringList translationFolders() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // A relative installed path is taken from the program's folder, and cleanPath folds its ".."
    // parts; an absolute one stays as it is.
    return {programFolder.filePath(QStringLiteral("translations")),
            QDir::cleanPath(programFolder.filePath(QStringLiteral(KELVANE_INSTALLED_TRANSLATIONS))),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}
