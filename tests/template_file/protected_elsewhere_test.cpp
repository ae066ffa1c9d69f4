// A password protected on the other system (Linux's key file, Windows' DPAPI) is recognised by
// its marker and refused in words that say where it was protected, never taken as the
// password itself.
#include "secrets/secret_box.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Elsewhere {
    QString marker;
    QString system;
};

TEST(ProtectedElsewhere, AValueFromTheOtherSystemIsRefusedByName) {
    QTemporaryDir home;
    SecretBox box(home.filePath(QStringLiteral("keys")));
    int foreign = 0;
    for (const Elsewhere& elsewhere :
         {Elsewhere{QStringLiteral("{sbox1}"), QStringLiteral("Linux")},
          Elsewhere{QStringLiteral("{dpapi1}"), QStringLiteral("Windows")}}) {
        const QString value = elsewhere.marker + QStringLiteral("AAECAwQFBgcICQoLDA0ODxAR");
        EXPECT_TRUE(SecretBox::isProtected(value)) << value.toStdString();
        if (elsewhere.marker == SecretBox::marker()) {
            continue;
        }
        ++foreign;
        const auto opened = box.unprotect(value);
        ASSERT_FALSE(opened.ok()) << opened->toStdString();
        EXPECT_TRUE(opened.error().contains(elsewhere.system)) << opened.error().toStdString();
    }
    EXPECT_EQ(foreign, 1);
    EXPECT_FALSE(QFile::exists(box.keyFilePath()));
}

TEST(ProtectedElsewhere, ThisSystemsMarkerStartsEveryProtectedValue) {
    QTemporaryDir home;
    SecretBox box(home.filePath(QStringLiteral("keys")));
    const auto sealed = box.protect(QStringLiteral("pass word"));
    ASSERT_TRUE(sealed.ok()) << sealed.error().toStdString();
    EXPECT_TRUE(sealed->startsWith(SecretBox::marker()));
    EXPECT_EQ(*box.unprotect(*sealed), QStringLiteral("pass word"));
}

} // namespace
