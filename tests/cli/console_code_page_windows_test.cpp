// kelvane-cli sets the console to UTF-8 while it runs and gives the console its own code page
// back when it ends, so that the programs run after it in the same console show their text
// as before.
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Runs kelvane-cli in this process's console and waits for it; false when it did not run.
bool runCliInThisConsole(const QString& arguments) {
    const QString program =
        QDir(QCoreApplication::applicationDirPath() + "/..").filePath("kelvane-cli.exe");
    std::wstring commandLine =
        (QStringLiteral("\"%1\" %2").arg(QDir::toNativeSeparators(program), arguments))
            .toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode == 0;
}

TEST(ConsoleCodePage, TheConsoleGetsItsOwnCodePageBackWhenTheToolEnds) {
    if (GetConsoleOutputCP() == 0 && !AllocConsole()) {
        GTEST_SKIP() << "no console to run the tool in";
    }
    const UINT before = GetConsoleOutputCP();
    for (const UINT codePage : {UINT{866}, UINT{936}}) {
        SCOPED_TRACE(codePage);
        ASSERT_TRUE(SetConsoleOutputCP(codePage));
        ASSERT_TRUE(runCliInThisConsole(QStringLiteral("--version")));
        EXPECT_EQ(GetConsoleOutputCP(), codePage);
    }
    SetConsoleOutputCP(before);
}

} // namespace
