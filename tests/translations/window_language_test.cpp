/*
 * Runs tables of settings through pickWindowLanguage and compares the language that comes out. The
 * first test passes only the desktop's ordered list, and the second adds an override. The third
 * pins the suffixes used in translation file names.
 */
#include "app/window_language.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLanguage, FollowsTheFirstDesktopLanguageItSpeaks) {
    struct Case {
        QStringList uiLanguages;
        WindowLanguage expected;
    };
    const Case cases[] = {
        {{"ru-RU"}, WindowLanguage::Russian},
        {{"ru"}, WindowLanguage::Russian},
        {{"zh-CN"}, WindowLanguage::Chinese},
        {{"zh-Hans-CN"}, WindowLanguage::Chinese},
        {{"zh-TW"}, WindowLanguage::Chinese},
        {{"en-US"}, WindowLanguage::English},
        {{"en-US", "ru-RU"}, WindowLanguage::English},
        // A language the window does not speak gives way to the next one it does.
        {{"de-DE", "ru-RU"}, WindowLanguage::Russian},
        {{"uk-UA", "zh-CN", "ru-RU"}, WindowLanguage::Chinese},
        {{"de-DE", "fr-FR"}, WindowLanguage::English},
        {{"C"}, WindowLanguage::English},
        {{""}, WindowLanguage::English},
        {{}, WindowLanguage::English},
    };
    for (const Case& c : cases) {
        // A failing row is identified by its list joined with commas, so an empty list and a list
        // of one empty string both print nothing.
        EXPECT_EQ(pickWindowLanguage(c.uiLanguages), c.expected)
            << c.uiLanguages.join(',').toStdString();
    }
}

TEST(WindowLanguage, TheOverrideWinsOverTheDesktop) {
    struct Case {
        QString override;
        WindowLanguage expected;
    };
    const Case cases[] = {
        {"ru", WindowLanguage::Russian},
        {"ru_RU.UTF-8", WindowLanguage::Russian},
        {"zh_CN", WindowLanguage::Chinese},
        {"zh_CN.GB18030", WindowLanguage::Chinese},
        {"en", WindowLanguage::English},
        {"en_GB.UTF-8", WindowLanguage::English},
        // A language the window does not speak: English, not the desktop's.
        {"de_DE", WindowLanguage::English},
        {"klingon", WindowLanguage::English},
    };
    for (const Case& c : cases) {
        // The desktop asks for Russian, then Chinese, so an English result can come only from the
        // override; "de_DE" would give Russian if an unknown override fell back to this list.
        EXPECT_EQ(pickWindowLanguage({"ru-RU", "zh-CN"}, c.override), c.expected)
            << c.override.toStdString();
    }
    // A null override leaves the choice to the desktop list.
    EXPECT_EQ(pickWindowLanguage({"zh-CN"}, QString()), WindowLanguage::Chinese);
}

TEST(WindowLanguage, NamesTheFilesOfEachLanguage) {
    EXPECT_EQ(translationSuffix(WindowLanguage::English), "");
    EXPECT_EQ(translationSuffix(WindowLanguage::Russian), "ru");
    EXPECT_EQ(translationSuffix(WindowLanguage::Chinese), "zh_CN");
}

} // namespace
