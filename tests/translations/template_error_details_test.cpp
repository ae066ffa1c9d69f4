// The details of the window's template error box, which give the failure's cause, speak the
// window's language; without a translation they stay English.
#include "tests/templates/template_window_fixture.h"
#include "tests/translations/translated_window.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = RecordingDialogs::Kind;

// What the template error box says in one language; in the details "%1" stands for the path.
struct Expected {
    WindowLanguage language;
    QString box;
    QString folderLoaded;  // a folder chosen to load from
    QString badValue;      // a key whose value is no whole number
    QString sectionTwice;  // a file that gives a section twice
    QString folderSavedTo; // a folder chosen to save to
};

TEST(TemplateErrorDetails, SpeakTheWindowsLanguageAndEnglishWithoutATranslation) {
    const QTemporaryDir files;
    ASSERT_TRUE(QDir(files.path()).mkdir("folder.ftpl"));
    const QString folder = files.filePath("folder.ftpl");
    const QString badValue = files.filePath("bad-value.ftpl");
    writeBytes(badValue, TemplateText().set("tempstyle", "x").text().toUtf8());
    const QString sectionTwice = files.filePath("section-twice.ftpl");
    writeBytes(sectionTwice, "[Setting]\ntempstyle = 0\n[Setting]\n");

    const Expected languages[] = {
        {WindowLanguage::Russian, "Ошибка данных в файле шаблона!", "%1 не является обычным файлом",
         "Значение \"x\" ключа tempstyle не является целым числом",
         "%1: Строка 3: раздел [Setting] указан дважды",
         "Не удаётся записать %1: это папка, а не обычный файл"},
        {WindowLanguage::Chinese, "模板文件数据错误！", "%1 不是普通文件",
         "键 tempstyle 的值 \"x\" 不是整数", "%1: 第 3 行：节 [Setting] 出现了两次",
         "无法写入 %1：它是文件夹，而不是普通文件"},
        {WindowLanguage::English, "Template file data error!", "%1 is not a regular file",
         "The value \"x\" of key tempstyle is not a whole number",
         "%1: Line 3: the section [Setting] is given twice",
         "Cannot write %1: it is a folder, not a regular file"},
    };
    for (const Expected& expected : languages) {
        SCOPED_TRACE(expected.box.toStdString());
        TranslatedWindow translated(expected.language);
        WindowOnBench& bench = translated.bench;
        bench.startUp();
        const auto lastDetails = [&](Kind asked) {
            const std::vector<RecordingDialogs::Box>& boxes = bench.dialogs.boxes;
            EXPECT_GE(boxes.size(), 2U);
            if (boxes.size() < 2) {
                return QString();
            }
            EXPECT_EQ(boxes[boxes.size() - 2].kind, asked);
            EXPECT_EQ(boxes.back().kind, Kind::Error);
            EXPECT_EQ(boxes.back().text, expected.box);
            return boxes.back().details;
        };
        const auto load = [&](const QString& path) {
            bench.dialogs.fileAnswers.push_back(path);
            bench.window.loadTemplate();
            return lastDetails(Kind::OpenFile);
        };

        EXPECT_EQ(load(folder), expected.folderLoaded.arg(folder));
        EXPECT_EQ(load(badValue), expected.badValue);
        EXPECT_EQ(load(sectionTwice), expected.sectionTwice.arg(sectionTwice));

        ASSERT_TRUE(bench.window.checkInputData());
        bench.dialogs.fileAnswers.push_back(folder);
        bench.window.saveTemplate();
        EXPECT_EQ(lastDetails(Kind::SaveFile), expected.folderSavedTo.arg(folder));
    }
}

} // namespace
