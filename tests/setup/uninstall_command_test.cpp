#include "setup/uninstall_command.h"

#include <cwctype>
#include <gtest/gtest.h>
#include <string>

namespace {

struct LauncherLine {
    std::wstring name;
    std::wstring commandLine;
    std::wstring uninstallerArguments; // run on C:\Program Files\Kelvane config tool
    bool silent;
    std::wstring logFile;
};

const std::wstring folder = L"C:\\Program Files\\Kelvane config tool";

// The command lines the uninstall key registers, with the options an administrator adds, as
// Windows hands them over (the program's name quoted or not, blanks of either kind).
const LauncherLine lines[] = {
    {L"registered", L"\"C:\\Program Files\\Kelvane config tool\\uninstall.exe\" /AllUsers",
     L"/AllUsers _?=" + folder, false, L""},
    {L"quiet", L"\"C:\\Program Files\\Kelvane config tool\\uninstall.exe\" /AllUsers /S",
     L"/AllUsers /S _?=" + folder, true, L""},
    {L"unquoted name", L"C:\\kelvane\\uninstall.exe /CurrentUser /S",
     L"/CurrentUser /S _?=" + folder, true, L""},
    {L"no arguments", L"\"C:\\kelvane\\uninstall.exe\"", L"_?=" + folder, false, L""},
    {L"log with spaces", L"uninstall.exe /S\t/LOG=\"C:\\Deploy logs\\kelvane.log\"  /AllUsers",
     L"/S /LOG=\"C:\\Deploy logs\\kelvane.log\" /AllUsers _?=" + folder, true,
     L"C:\\Deploy logs\\kelvane.log"},
    {L"log in small letters", L"uninstall.exe /log=C:\\x.log", L"/log=C:\\x.log _?=" + folder,
     false, L"C:\\x.log"},
    // "/s" is not the uninstaller's silent switch; a folder given by the caller is its own.
    {L"small s", L"uninstall.exe /s", L"/s _?=" + folder, false, L""},
    {L"caller's folder", L"uninstall.exe /S _?=D:\\elsewhere with spaces", L"/S _?=" + folder, true,
     L""},
    {L"quoted name with a blank before",
     L"  \"C:\\Program Files\\Kelvane config tool\\uninstall.exe\"/S", L"/S _?=" + folder, true,
     L""},
};

class UninstallCommand : public ::testing::TestWithParam<LauncherLine> {};

TEST_P(UninstallCommand, TheUninstallerGetsTheOptionsGivenAndTheFolderLast) {
    const LauncherLine& line = GetParam();
    const std::wstring arguments = setup::argumentsOf(line.commandLine);
    EXPECT_EQ(setup::uninstallerArguments(arguments, folder), line.uninstallerArguments);
    EXPECT_EQ(setup::asksSilent(arguments), line.silent);
    EXPECT_EQ(setup::logFileNamed(arguments), line.logFile);
}

INSTANTIATE_TEST_SUITE_P(Lines, UninstallCommand, ::testing::ValuesIn(lines),
                         [](const ::testing::TestParamInfo<LauncherLine>& info) {
                             std::string name;
                             for (wchar_t character : info.param.name) {
                                 name +=
                                     std::iswalnum(character) ? static_cast<char>(character) : '_';
                             }
                             return name;
                         });

} // namespace
