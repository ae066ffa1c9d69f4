// The template the window is started with, and a first template dialog that never opens in
// the working folder.
#include "app/start_arguments.h"
#include "tests/support/started_window.h"
#include "tests/templates/template_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

using Kind = RecordingDialogs::Kind;

// With no answer queued, the load ends after its file dialog, so the one recorded box is that
// dialog and its startFolder is the folder under test. The inner scope destroys the window before
// the working folder is put back.
TEST(FirstTemplateDialog, OpensInTheUsersDocumentsOrHomeNeverTheWorkingFolder) {
    QTemporaryDir program;
    const QString before = QDir::currentPath();
    QDir::setCurrent(program.path());
    {
        TraceAndSecrets traceAndSecrets;
        StartedWindow desk(traceAndSecrets.capture.trace, traceAndSecrets.secrets);
        desk.window.loadTemplate();
        ASSERT_EQ(desk.dialogs.boxes.size(), 1U);
        const QString folder = desk.dialogs.boxes[0].startFolder;
        // Compared as QFileInfo, which looks at the location and not at the spelling of the path.
        EXPECT_NE(QFileInfo(folder), QFileInfo(program.path()));
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        // Which of the two it is depends on the machine that runs the test, so both pass.
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        EXPECT_TRUE(folder == documents || folder == QDir::homePath()) << folder.toStdString();
    }
    QDir::setCurrent(before);
}

// A window started with a template file named on its command line.
class TemplateAtStart : public WindowFixture {
  protected:
    QString writeFile(const QString& name, const QString& text) const {
        const QString path = QDir(files.path()).filePath(name);
        writeBytes(path, text.toUtf8());
        return path;
    }

    // Starts the window as main does with `path` given.
    void startWith(const QString& path) {
        // The order is that of a real start: the window is shown first, then given its template.
        // The events are run here because the tests look at boxes and controls right after, with
        // no event loop of their own.
        window.present(QSize(1366, 768));
        window.loadTemplateAtStart(path);
        QCoreApplication::processEvents();
    }

    QTemporaryDir files;
};

TEST_F(TemplateAtStart, TheWindowShowsTheTemplateOnceStarted) {
    const QString path = writeFile("plan.ftpl", TemplateText().text());
    // The file as a file manager or a shell gives it, with the suffix rule of the dialogs.
    for (const QString& given : {path, path.chopped(5)}) {
        SCOPED_TRACE(given.toStdString());
        // Both rounds use one window, so the boxes and the record go back to their start;
        // otherwise the second round could pass on what the first one left.
        dialogs.boxes.clear();
        settingData = SETTINGDATA();

        startWith(given);

        ASSERT_EQ(dialogs.boxes.size(), 1U);
        EXPECT_EQ(dialogs.boxes[0].kind, Kind::Info);
        EXPECT_EQ(dialogs.boxes[0].text, "Loaded template OK.");
        // The start-up reload came first; the template's values stay.
        EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "15");
        // The template stores a number for the zone: timezone = 27 shows as +8:00.
        EXPECT_EQ(window.control<QComboBox>(u"timezoneDrop").currentText(), "+8:00");
        EXPECT_TRUE(window.control<QRadioButton>(u"R2").isChecked());
        // The second round was given the path without the five characters of ".ftpl"; the name the
        // window keeps has them again.
        EXPECT_EQ(window.curtemplatefilename, path);
    }
}

// Three causes lead to the same box: no file at all, a file whose [Setting] section is spelled
// [setting], and a folder that carries the template suffix.
TEST_F(TemplateAtStart, ATemplateThatCannotBeLoadedShowsTheTemplateErrorBox) {
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", QDir(files.path()).filePath("missing.ftpl")},
        {"unreadable",
         writeFile("bad.ftpl", TemplateText().renameSection("Setting", "setting").text())},
        {"a folder", files.path() + "/folder.ftpl"},
    };
    // The table holds only this folder's path; the folder itself must exist before the loop, or
    // the case would repeat "missing".
    QDir(files.path()).mkpath("folder.ftpl");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();

        startWith(c.path);

        ASSERT_EQ(dialogs.boxes.size(), 1U);
        EXPECT_EQ(dialogs.boxes[0].kind, Kind::Error);
        EXPECT_EQ(dialogs.boxes[0].title, "Hint");
        EXPECT_EQ(dialogs.boxes[0].text, "Template file data error!");
        EXPECT_FALSE(dialogs.boxes[0].details.isEmpty());
        // The form shows the record's defaults.
        EXPECT_EQ(window.control<QLineEdit>(u"recIntervalEntry").text(), "10");
    }
}

// The program's own name is passed over, and with nothing after it the result is empty. An unknown
// option does not take the next argument as its value, so "--unknown a.ftpl" gives a.ftpl. After
// "--" even a name with a leading dash counts as a file.
TEST(StartArguments, TheTemplateIsTheFirstArgumentThatIsNotAnOption) {
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{"kelvane-config-tool"}, ""},
        {{"kelvane-config-tool", "/home/u/plan.ftpl"}, "/home/u/plan.ftpl"},
        {{"kelvane-config-tool", "План 1.ftpl"}, "План 1.ftpl"},
        {{"kelvane-config-tool", "--unknown", "a.ftpl"}, "a.ftpl"},
        {{"kelvane-config-tool", "a.ftpl", "b.ftpl"}, "a.ftpl"},
        {{"kelvane-config-tool", "--", "-dash.ftpl"}, "-dash.ftpl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(templateArgument(c.arguments), c.file);
    }
}

} // namespace
