#pragma once

#include "templates/ini_document.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A document of one value `characters` long.
inline IniDocument documentOfSize(qsizetype characters) {
    IniDocument document;
    document.setValue(QStringLiteral("s"), QStringLiteral("a"), QString(characters, u'v'));
    return document;
}

// A folder of its own for the files a test writes and reads.
class IniFileFailure : public testing::Test {
  protected:
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QStringList folderContent() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir folder;
};

class IniFileSpecialPath : public IniFileFailure {};
