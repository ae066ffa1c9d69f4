// The key file of the protection on Linux: made for the user alone, put back to mode 0600,
// refused when it is not a regular file, and read afresh for every use.
#include "secrets/secret_box.h"
#include "tests/secrets/secret_box_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST_F(SecretBoxTest, TheFirstProtectionMakesAKeyFileOnlyTheUserCanRead) {
    SecretBox box(keyFolder);
    // Building a box writes nothing to disk; only the first protection makes the key file, so this
    // check has to come before it.
    EXPECT_FALSE(QFile::exists(box.keyFilePath()));
    ASSERT_TRUE(box.protect(QStringLiteral("secret")).ok());
    ASSERT_TRUE(QFile::exists(box.keyFilePath()));
    EXPECT_EQ(QFile(box.keyFilePath()).size(), 32);
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(box.keyFilePath()).constData(), &info), 0);
    // The mask drops the file type bits that stat puts in st_mode: a regular file with mode 0600
    // reports 0100600, and only 0600 is compared.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SecretBoxTest, AValueFromAnotherKeyFails) {
    const auto sealed = SecretBox(keyFolder).protect(QStringLiteral("secret"));
    ASSERT_TRUE(sealed.ok());
    SecretBox otherUser(home.filePath(QStringLiteral("other-user")));
    // Gives the second folder a key of its own, so that the failure below comes from the wrong key
    // and not from a missing one.
    ASSERT_TRUE(otherUser.protect(QStringLiteral("own")).ok());
    const auto opened = otherUser.unprotect(*sealed);
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(opened.error().contains(QStringLiteral("does not open")));
}

TEST_F(SecretBoxTest, AMarkedValueFailsWithoutAnyKey) {
    const auto sealed = SecretBox(keyFolder).protect(QStringLiteral("secret"));
    SecretBox noKey(home.filePath(QStringLiteral("empty")));
    EXPECT_FALSE(noKey.unprotect(*sealed).ok());
    // Opening must not make a key: a new one could not open the value anyway, so the failed
    // attempt leaves no file behind.
    EXPECT_FALSE(QFile::exists(noKey.keyFilePath()));
}

TEST_F(SecretBoxTest, AKeyFileOfTheWrongSizeFails) {
    SecretBox box(keyFolder);
    const QString sealed = *box.protect(QStringLiteral("secret"));
    QFile file(box.keyFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Five bytes stand where the key has 32. Truncating keeps the file and its mode, so the size
    // is the only thing wrong with it.
    file.write("short");
    file.close();
    SecretBox later(keyFolder);
    EXPECT_FALSE(later.unprotect(sealed).ok());
    // Protecting must fail too, and not write a new key over a file that is already there.
    EXPECT_FALSE(later.protect(QStringLiteral("x")).ok());
}

TEST_F(SecretBoxTest, AKeyFileOthersCouldReadIsMadePrivateWithALineOnStandardError) {
    SecretBox box(keyFolder);
    const QString sealed = *box.protect(QStringLiteral("secret"));
    const QByteArray keyPath = QFile::encodeName(box.keyFilePath());
    ASSERT_EQ(chmod(keyPath.constData(), 0644), 0);
    // The capture has to surround just the opening: it starts after the mode is loosened to 0644
    // and ends before the assertions.
    testing::internal::CaptureStderr();
    const auto opened = SecretBox(keyFolder).unprotect(sealed);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    EXPECT_EQ(*opened, QStringLiteral("secret"));
    EXPECT_NE(errors.find(keyPath.toStdString()), std::string::npos) << errors;
    struct stat info {};
    ASSERT_EQ(stat(keyPath.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SecretBoxTest, AKeyPathThatIsNotARegularFileIsRefusedWithoutBlocking) {
    SecretBox box(keyFolder);
    // Nothing has been protected yet, so the folder does not exist, and mkfifo makes no parent
    // folders.
    ASSERT_TRUE(QDir().mkpath(keyFolder));
    // A FIFO without a writer would block a plain open for reading for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(box.keyFilePath()).constData(), 0600), 0);
    const auto sealed = box.protect(QStringLiteral("secret"));
    ASSERT_FALSE(sealed.ok());
    EXPECT_TRUE(sealed.error().contains(QStringLiteral("not a regular file")))
        << sealed.error().toStdString();
    // The marker makes this a protected value, so opening it needs the key and meets the FIFO;
    // without the marker the text would come back as it is. The 80 letters are well-formed Base64
    // for 60 bytes.
    EXPECT_FALSE(box.unprotect(SecretBox::marker() + QString(80, u'A')).ok());

    // The FIFO has to go before a folder, the second kind of wrong file, can take the same path.
    ASSERT_TRUE(QFile::remove(box.keyFilePath()));
    ASSERT_TRUE(QDir().mkdir(box.keyFilePath()));
    EXPECT_FALSE(box.protect(QStringLiteral("secret")).ok());
}

TEST_F(SecretBoxTest, EachProtectionUsesTheKeyOnDiskAtThatMoment) {
    SecretBox box(keyFolder);
    ASSERT_TRUE(box.protect(QStringLiteral("first")).ok());
    // The key file goes (or is replaced) while the tool runs: the next protection makes and
    // uses a new key, so what it protects opens with the key now on disk.
    ASSERT_TRUE(QFile::remove(box.keyFilePath()));
    const auto sealed = box.protect(QStringLiteral("second"));
    ASSERT_TRUE(sealed.ok()) << sealed.error().toStdString();
    ASSERT_TRUE(QFile::exists(box.keyFilePath()));
    // A fresh box has only the file to go by, so success shows that the key now on disk sealed the
    // value.
    const auto opened = SecretBox(keyFolder).unprotect(*sealed);
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    EXPECT_EQ(*opened, QStringLiteral("second"));

    SecretBox elsewhere(home.filePath(QStringLiteral("elsewhere")));
    const QString foreign = *elsewhere.protect(QStringLiteral("third"));
    // QFile::copy does not overwrite, so the old key must be removed first. The same box then
    // opens a foreign value, which a key remembered from its earlier calls could not do.
    ASSERT_TRUE(QFile::remove(box.keyFilePath()));
    ASSERT_TRUE(QFile::copy(elsewhere.keyFilePath(), box.keyFilePath()));
    EXPECT_EQ(*box.unprotect(foreign), QStringLiteral("third"));
}

} // namespace
