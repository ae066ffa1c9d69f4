// Protecting a secret and opening it again, as every system's protection does it.
#include "seams/data_folders.h"
#include "secrets/secret_box.h"
#include "tests/secrets/secret_box_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST_F(SecretBoxTest, ProtectedValuesRoundTripAndHideTheSecret) {
    SecretBox box(keyFolder);
    // An empty secret is sealed like the others and comes back empty; the last one checks that
    // text outside ASCII survives.
    for (const QString& secret :
         {QString(), QStringLiteral("pass word"), QStringLiteral("12345678901234567890"),
          QStringLiteral("%%(x)s"), QStringLiteral("温度")}) {
        const auto sealed = box.protect(secret);
        ASSERT_TRUE(sealed.ok()) << sealed.error().toStdString();
        EXPECT_TRUE(SecretBox::isProtected(*sealed));
        EXPECT_FALSE(sealed->contains(u'%'));
        // Every string contains the empty string, so the two checks below would fail for the empty
        // secret.
        if (!secret.isEmpty()) {
            EXPECT_FALSE(sealed->contains(secret));
            // Catches a value that is merely encoded: "pass word" must not show up as
            // "cGFzcyB3b3Jk" either.
            EXPECT_FALSE(sealed->contains(QString::fromLatin1(secret.toUtf8().toBase64())));
        }
        // A second box on the same folder shares nothing with the first but the key file.
        SecretBox later(keyFolder);
        const auto opened = later.unprotect(*sealed);
        ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
        EXPECT_EQ(*opened, secret);
    }
}

TEST_F(SecretBoxTest, TheSameSecretTwiceGivesDifferentValues) {
    SecretBox box(keyFolder);
    // Equal results would show that two stored secrets are the same, so something must differ from
    // call to call.
    EXPECT_NE(*box.protect(QStringLiteral("same")), *box.protect(QStringLiteral("same")));
}

TEST_F(SecretBoxTest, AValueWithoutTheMarkerIsTheSecretItself) {
    SecretBox box(keyFolder);
    EXPECT_EQ(*box.unprotect(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(*box.unprotect(QString()), QString());
    // Neither call above needed a key, so none was made.
    EXPECT_FALSE(QFile::exists(box.keyFilePath()));
}

TEST_F(SecretBoxTest, DamagedValuesFail) {
    SecretBox box(keyFolder);
    const QString sealed = *box.protect(QStringLiteral("secret"));
    QString flipped = sealed;
    const qsizetype last = flipped.size() - 8; // a character of the ciphertext, not of padding
    // Swapping between two letters guarantees a change; writing a fixed 'A' would leave an 'A'
    // undamaged.
    flipped[last] = flipped[last] == u'A' ? u'B' : u'A';
    // Each value keeps the marker, since without it the text would be returned as a plain secret.
    // Cutting four characters removes one Base64 group from the end, the bare marker has no
    // content, and "AAAA" decodes but to three bytes only.
    for (const QString& damaged : {flipped, sealed.left(sealed.size() - 4), SecretBox::marker(),
                                   SecretBox::marker() + QStringLiteral("not base64!"),
                                   SecretBox::marker() + QStringLiteral("AAAA")}) {
        EXPECT_FALSE(box.unprotect(damaged).ok()) << damaged.toStdString();
    }
}

// The one data folder that keeps every file of a user's (the trail's and the station key's
// too: tests/audit).
TEST(SecretBoxFolder, TheDefaultKeyFolderIsTheUsersDataFolder) {
    EXPECT_EQ(SecretBox::defaultKeyFolder(), userDataFolder());
#ifdef Q_OS_WIN
    EXPECT_TRUE(userDataFolder().endsWith(QStringLiteral("/Kelvane")));
    // The earlier folder is a sibling: path() cuts the last part off the data folder and the other
    // name takes its place.
    EXPECT_EQ(DataFolders::ofThisUser().earlier,
              QStringList{QFileInfo(userDataFolder()).path() + "/kelvane-config-tool"});
#else
    EXPECT_TRUE(userDataFolder().endsWith(QStringLiteral("/kelvane-config-tool")));
    EXPECT_TRUE(DataFolders::ofThisUser().earlier.isEmpty());
#endif
}

} // namespace
