#pragma once

#include "app/window_translations.h"
#include "tests/support/trace_and_secrets.h"
#include "tests/support/window_on_bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

// Where the tests find the translation files: the build's "translations" folder beside the
// test programs' folder, then Qt's own folder.
inline QStringList builtTranslationFolders() {
    const QDir testFolder(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(testFolder.filePath(QStringLiteral("../translations"))),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

// A window built in `language`, whose translations stay installed while it lives.
struct TranslatedWindow {
    explicit TranslatedWindow(WindowLanguage language)
        : translations(language, builtTranslationFolders()),
          bench(traceAndSecrets.capture.trace, traceAndSecrets.secrets) {}

    WindowTranslations translations;
    TraceAndSecrets traceAndSecrets;
    WindowOnBench bench;
};
