// kelvane-cli as a process, given file names as bytes: a name that is not UTF-8 would be read
// with U+FFFD in place of its bytes, so that two different names meant one file; it is refused
// before anything is read, written or sent. A UTF-8 name is the file it names.
#include "secrets/secret_box.h"
#include "templates/template_file.h"
#include "tests/protocol/qstring_printing.h"
#include "tests/support/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/writable_record.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <dirent.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr auto kRunLimit = 120s;

// The names in `folder` as the file system holds them.
std::set<std::string> entryBytes(const QString& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        names.insert(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

class FileNameBytes : public ::testing::Test {
  protected:
    FileNameBytes() {
        SecretBox secrets(folder.filePath("keys"));
        EXPECT_TRUE(saveTemplateFile(folder.filePath("plan.ftpl"), writableRecord(), secrets).ok());
        writeBytes(folder.filePath("pw.txt"), "pw\n");
        // What the name "\xe9t\xe9.ftpl" became: a file of its own, which must stay untouched.
        EXPECT_TRUE(
            QFile::copy(folder.filePath("plan.ftpl"), folder.filePath("\uFFFDt\uFFFD.ftpl")));
    }

    CliProcess::Ending run(const QList<QByteArray>& arguments) {
        CliProcess process(folder.path());
        process.startWithBytes(arguments);
        return process.finish(kRunLimit);
    }

    QTemporaryDir folder;
};

TEST_F(FileNameBytes, ANameThatIsNotUtf8IsRefusedAndNoFileIsTouched) {
    const struct {
        const char* what;
        QList<QByteArray> arguments;
    } cases[] = {
        {"read --output", {"--simulate", "read", "--output", "\xe9t\xe9.ftpl"}},
        {"read --output without the suffix", {"--simulate", "read", "--output", "\xe9t\xe9"}},
        {"write's template",
         {"--simulate", "write", "\xe9t\xe9.ftpl", "--pdf-password-file", "pw.txt"}},
        {"provision --log",
         {"--simulate", "provision", "plan.ftpl", "--pdf-password-file", "pw.txt", "--log",
          "\xe9t\xe9.csv", "--count", "1"}},
        {"--pdf-password-file",
         {"--simulate", "write", "plan.ftpl", "--pdf-password-file", "\xe9t\xe9.txt"}},
    };
    const std::set<std::string> before = entryBytes(folder.path());
    const QByteArray saved = contentOf(folder.filePath("\uFFFDt\uFFFD.ftpl"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliProcess::Ending ending = run(c.arguments);

        ASSERT_TRUE(ending.exited);
        EXPECT_EQ(ending.code, 1) << ending.err.toStdString();
        EXPECT_TRUE(ending.err.contains("\\xe9t\\xe9")) << ending.err.toStdString();
        EXPECT_TRUE(ending.err.contains("is not UTF-8")) << ending.err.toStdString();
        EXPECT_EQ(entryBytes(folder.path()), before);
        EXPECT_EQ(contentOf(folder.filePath("\uFFFDt\uFFFD.ftpl")), saved);
    }

    // With --json the refusal is a usage failure like any other.
    const CliProcess::Ending json =
        run({"--simulate", "read", "--output", "\xe9t\xe9.ftpl", "--json"});
    ASSERT_TRUE(json.exited);
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(object["command"].toString(), "read") << json.out.toStdString();
    EXPECT_EQ(object["error"]["kind"].toString(), "usage") << json.out.toStdString();
}

TEST_F(FileNameBytes, AUtf8NameIsTheFileItNames) {
    const CliProcess::Ending ending = run({"--simulate", "read", "--output", "\xc3\xa9t\xc3\xa9"});

    ASSERT_TRUE(ending.exited);
    EXPECT_EQ(ending.code, 0) << ending.err.toStdString();
    EXPECT_TRUE(entryBytes(folder.path()).contains("\xc3\xa9t\xc3\xa9.ftpl"));
}

} // namespace
