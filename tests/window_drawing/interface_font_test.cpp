// The font the window chooses, on the platform's own window system with the fonts the system
// at hand has (on Linux fontconfig's, under wine those of a system without Windows' fonts).
#include "app/interface_fonts.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

// Whatever fonts the system has, the font chosen for names that are not there is made of
// families that are, each drawing what it is chosen for, at the system font's size.
TEST(InterfaceFont, NamesOnlyInstalledFamiliesThatDrawTheWindowsScripts) {
    const QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont font = interfaceFont(base, {"No Such Family"}, {"No Such Chinese Family"});
    const FontFamilies installed = installedFontFamilies();
    ASSERT_FALSE(font.families().isEmpty());
    for (const QString& family : font.families()) {
        EXPECT_TRUE(installed.present.contains(family)) << family.toStdString();
    }
    EXPECT_TRUE(installed.draws(font.families().front(), latinAndCyrillicSample))
        << font.families().front().toStdString();
    EXPECT_TRUE(installed.draws(font.families().back(), chineseSample))
        << font.families().back().toStdString();
    EXPECT_EQ(font.pointSizeF(), base.pointSizeF());
}

} // namespace
