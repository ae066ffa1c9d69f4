// Saves on a disk that fills up: nothing is reported saved that is not whole on disk.
#include "templates/template_file.h"
#include "tests/support/file_bytes.h"
#include "tests/template_file/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class FullDisk : public testing::Test {
  protected:
    void SetUp() override {
        // A skip in the set-up keeps the test body from running, so the tests below can rely on a
        // mounted disk.
        if (!disk.mounted()) {
            GTEST_SKIP() << disk.whyNot().toStdString();
        }
    }
    // Hidden entries count too, so a temporary file left by a failed save shows up.
    QStringList filesOnDisk() const {
        return QDir(disk.filePath(QString()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    SmallTmpfs disk{256};
};

TEST_F(FullDisk, ASaveThatDoesNotFitFailsAndKeepsTheEarlierTemplate) {
    // The key lives off the small disk, so only the template itself runs out of room.
    QTemporaryDir keyHome;
    SecretBox secrets(keyHome.filePath(QStringLiteral("key")));
    const QString target = disk.filePath(QStringLiteral("plan.ftpl"));
    ASSERT_TRUE(saveTemplateFile(target, SETTINGDATA(), secrets).ok());
    const QByteArray earlier = contentOf(target);
    ASSERT_TRUE(disk.fill());

    SETTINGDATA larger;
    larger.pdfCompanyName = QString(5000, u'c'); // more than one page of the file system
    const Status status = saveTemplateFile(target, larger, secrets);
    ASSERT_FALSE(status.ok());
    EXPECT_TRUE(status.error().contains(QStringLiteral("space"))) << status.error().toStdString();
    EXPECT_EQ(contentOf(target), earlier);
    // The listing is sorted by name, which fixes the order expected here; a third entry would be a
    // leftover of the failed save.
    EXPECT_EQ(filesOnDisk(), (QStringList{QStringLiteral("filler"), QStringLiteral("plan.ftpl")}));
}

TEST_F(FullDisk, AKeyFileThatDoesNotFitIsNotLeftBehind) {
    ASSERT_TRUE(disk.fill());
    // Here the key's folder lies on the full disk.
    SecretBox secrets(disk.filePath(QStringLiteral("key")));
    EXPECT_FALSE(secrets.protect(QStringLiteral("secret")).ok());
    EXPECT_FALSE(QFile::exists(secrets.keyFilePath()));
    EXPECT_TRUE(QDir(disk.filePath(QStringLiteral("key"))).isEmpty());
}

} // namespace
