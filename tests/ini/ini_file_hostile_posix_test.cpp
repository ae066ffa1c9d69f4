// Paths a read must refuse without being caught by them (a named pipe, devices), a read
// through a symbolic link, and mode bits a save keeps.
#include "templates/ini_file.h"
#include "tests/ini/ini_file_fixture.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST_F(IniFileFailure, AnEarlierFilesPermissionsCarryOver) {
    writeBytes(path("mode.ftpl"), "[s]\n");
    ASSERT_TRUE(
        QFile::setPermissions(path("mode.ftpl"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(writeIniFile(path("mode.ftpl"), documentOfSize(3)).ok());
    EXPECT_EQ(QFile::permissions(path("mode.ftpl")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
}

TEST_F(IniFileSpecialPath, PathsThatAreNotRegularFilesFailWithoutBeingRead) {
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.ftpl")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.ftpl")));
    // A FIFO without a writer would block a plain open for reading for ever.
    for (const QString& special : {path("fifo.ftpl"), path("folder.ftpl"),
                                   QStringLiteral("/dev/null"), QStringLiteral("/dev/zero")}) {
        const auto document = readIniFile(special);
        ASSERT_FALSE(document.ok()) << special.toStdString();
        EXPECT_TRUE(document.error().contains(QStringLiteral("not a regular file")))
            << document.error().toStdString();
    }
}

TEST_F(IniFileSpecialPath, ASymbolicLinkToARegularFileReads) {
    writeBytes(path("real.ftpl"), "[s]\na = 1\n");
    ASSERT_TRUE(QFile::link(path("real.ftpl"), path("link.ftpl")));
    EXPECT_TRUE(readIniFile(path("link.ftpl")).ok());
}

} // namespace
