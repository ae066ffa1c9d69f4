// Where the template dialogs open, with the Documents folder that the desktop's user-dirs.dirs
// names.
#include "tests/templates/template_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

using Kind = RecordingDialogs::Kind;

// An environment variable set for the life of the object, then put back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                               : std::nullopt) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (old_) {
            qputenv(name_, *old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// The user's Documents folder as the desktop names it (user-dirs.dirs), and a working folder
// that stands for the program's own, as a start from a menu leaves it.
struct UserFolders {
    UserFolders()
        : documents(QDir(root.path()).filePath("Dokumente")),
          working(QDir(root.path()).filePath("program")),
          config(QDir(root.path()).filePath("config")),
          configHome("XDG_CONFIG_HOME", config.toUtf8()) {
        QDir(root.path()).mkpath("Dokumente");
        QDir(root.path()).mkpath("program");
        QDir(root.path()).mkpath("config");
        QFile dirs(QDir(config).filePath("user-dirs.dirs"));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
        dirs.close();
        QDir::setCurrent(working);
    }
    ~UserFolders() { QDir::setCurrent(workingBefore); }

    QTemporaryDir root;
    QString workingBefore = QDir::currentPath();
    QString documents;
    QString working;
    QString config;
    ScopedVariable configHome;
};

class TemplateFolders : public TemplateWindow {
  protected:
    QString lastStartFolder() const { return dialogs.boxes.back().startFolder; }

    // Runs Save Template or Load Template with the dialog answered `path` (empty: cancelled)
    // and gives the folder its dialog opened in.
    QString folderOf(Kind kind, const QString& path) {
        choose(path);
        kind == Kind::SaveFile ? window.saveTemplate() : window.loadTemplate();
        for (auto box = dialogs.boxes.rbegin(); box != dialogs.boxes.rend(); ++box) {
            if (box->kind == kind) {
                return box->startFolder;
            }
        }
        ADD_FAILURE() << "no file dialog";
        return {};
    }

    void fillForm() {
        window.control<QLineEdit>(u"recIntervalEntry").setText("10");
        window.control<QLineEdit>(u"startDelayEntry").setText("30");
        window.control<QLineEdit>(u"h1Entry").setText("25");
        window.control<QLineEdit>(u"l1Entry").setText("-5");
    }

    UserFolders folders;
};

TEST_F(TemplateFolders, TheFirstDialogsOpenInTheUsersDocumentsNotTheWorkingFolder) {
    fillForm();
    for (const Kind kind : {Kind::SaveFile, Kind::OpenFile}) {
        const QString folder = folderOf(kind, QString());
        EXPECT_EQ(folder, folders.documents);
        EXPECT_NE(QFileInfo(folder), QFileInfo(QDir::currentPath()));
    }
}

TEST_F(TemplateFolders, AfterASaveOrALoadTheDialogsOpenWhereItsFileIs) {
    fillForm();
    QDir(files.path()).mkpath("saved");
    QDir(files.path()).mkpath("other");
    const QString saved = pathOf("saved/plan.ftpl");
    folderOf(Kind::SaveFile, saved);
    ASSERT_TRUE(QFileInfo::exists(saved));

    EXPECT_EQ(folderOf(Kind::OpenFile, QString()), pathOf("saved"));

    QFile::copy(saved, pathOf("other/copy.ftpl"));
    folderOf(Kind::OpenFile, pathOf("other/copy.ftpl"));
    EXPECT_EQ(dialogs.boxes.back().text, "Loaded template OK.");
    EXPECT_EQ(folderOf(Kind::SaveFile, QString()), pathOf("other"));

    // A folder gone meanwhile: the documents again.
    QDir(pathOf("other")).removeRecursively();
    EXPECT_EQ(folderOf(Kind::OpenFile, QString()), folders.documents);
}

TEST_F(TemplateFolders, WithoutADocumentsFolderTheHomeFolder) {
    QDir(folders.documents).removeRecursively();
    EXPECT_EQ(folderOf(Kind::OpenFile, QString()), QDir::homePath());
}

} // namespace
