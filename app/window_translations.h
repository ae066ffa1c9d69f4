#pragma once

#include "app/window_language.h"

#include <QStringList>
#include <QTranslator>

// The window's translations, installed into the application for as long as this object
// lives: the tool's own texts (kelvane_<suffix>.qm) and Qt's own (qtbase_<suffix>.qm: the
// standard buttons, the file dialogs). Each file is taken from the first of `folders` that
// holds it. English installs nothing; a language whose file is missing stays English, which
// the constructor says on standard error.
class WindowTranslations {
  public:
    WindowTranslations(WindowLanguage language, const QStringList& folders);
    ~WindowTranslations();
    WindowTranslations(const WindowTranslations&) = delete;
    WindowTranslations& operator=(const WindowTranslations&) = delete;

    // Whether the tool's own texts are in the language asked for.
    bool ownTextsLoaded() const;

  private:
    QTranslator own_;
    QTranslator qt_;
    bool ownInstalled_ = false;
    bool qtInstalled_ = false;
};

// Where the program finds its translation files: "translations" beside the executable (the
// build folder, the Windows package), the installed data folder, and Qt's own folder.
QStringList translationFolders();
