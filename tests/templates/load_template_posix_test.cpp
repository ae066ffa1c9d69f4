// Loading a template from a path that is no template file: a named pipe, a folder, a file too
// large; the load fails at once and the form stays as it was.
#include "tests/templates/template_window_fixture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {

using Kind = RecordingDialogs::Kind;

using LoadTemplateSpecialPath = TemplateWindow;

TEST_F(LoadTemplateSpecialPath, PathsThatAreNoTemplateFailAtOnceAndChangeNothing) {
    ASSERT_EQ(mkfifo(QFile::encodeName(pathOf("fifo.ftpl")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(files.path()).mkdir("folder.ftpl"));
    QString large = TemplateText().text();
    large += QStringLiteral("; padding\n").repeated((1 << 20) / 10 + 1);
    const QString largePath = writeFile("large.ftpl", large);
    const QStringList formBefore = formState();
    const SETTINGDATA recordBefore = settingData;

    for (const QString& path : {pathOf("fifo.ftpl"), pathOf("folder.ftpl"), largePath}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.boxes.clear();
        choose(path);
        window.loadTemplate();
        ASSERT_EQ(boxKinds(), (std::vector{Kind::OpenFile, Kind::Error}));
        EXPECT_EQ(lastBox().text, "Template file data error!");
        EXPECT_EQ(settingData, recordBefore);
        EXPECT_EQ(formState(), formBefore);
    }
}

} // namespace
