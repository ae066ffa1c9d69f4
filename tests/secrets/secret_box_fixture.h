#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A home folder of its own, with the folder of the key file in it.
class SecretBoxTest : public testing::Test {
  protected:
    QTemporaryDir home;
    QString keyFolder = home.filePath(QStringLiteral("app-data/kelvane"));
};
