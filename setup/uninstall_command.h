#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command lines of the uninstaller's launcher (uninstall.exe): it runs the uninstaller
// proper on the folder it sits in with the options it was given, and waits for it. Windows
// hands a program its command line as one string; these functions read it as the uninstaller
// does: words separated by spaces or tabs, a word in double quotes holding spaces.
namespace setup {

// What follows the program's name in a command line, as written.
std::wstring argumentsOf(std::wstring_view commandLine);

// The words of the arguments, quotes removed.
std::vector<std::wstring> wordsOf(std::wstring_view arguments);

// The uninstaller's arguments: the launcher's own, then "_?=FOLDER", which tells the
// uninstaller which install to remove and must come last, unquoted (the uninstaller takes the
// rest of the line as the folder). A "_?=" among the launcher's arguments is left out.
std::wstring uninstallerArguments(std::wstring_view launcherArguments, std::wstring_view folder);

// Whether the arguments ask for a silent run ("/S", as the uninstaller takes it: in capitals).
bool asksSilent(std::wstring_view arguments);

// The log file "/LOG=FILE" names (letters in either case, FILE in quotes when it holds a
// space); empty when the arguments name none.
std::wstring logFileNamed(std::wstring_view arguments);

} // namespace setup
