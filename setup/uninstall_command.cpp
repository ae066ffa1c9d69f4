/*
 * Takes command lines apart and builds the one handed on to the uninstaller. Everything rests on
 * one rule for where a word ends, used both when words are listed with their quotes removed and
 * when they are copied on with their quotes kept. The option checks work on the listed words. They
 * expect the arguments alone, so the program's name has to be cut off first.
 */
#include "setup/uninstall_command.h"

#include <algorithm>
#include <cwctype>

namespace setup {

namespace {

bool isBlank(wchar_t character) {
    return character == L' ' || character == L'\t';
}

// Where the word that starts at `start` ends: at the first blank outside double quotes.
std::size_t endOfWord(std::wstring_view text, std::size_t start) {
    // A quote may open in the middle of a word, so /LOG="C:\My Logs\a.txt" is one word. A quote
    // that is never closed carries the word to the end of the text.
    bool quoted = false;
    std::size_t end = start;
    for (; end < text.size(); ++end) {
        if (text[end] == L'"') {
            quoted = !quoted;
        } else if (!quoted && isBlank(text[end])) {
            break;
        }
    }
    return end;
}

std::size_t skipBlanks(std::wstring_view text, std::size_t position) {
    while (position < text.size() && isBlank(text[position])) {
        ++position;
    }
    return position;
}

// The length is tested first, because the comparison reads as many characters of the text as the
// prefix has.
bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

} // namespace

std::wstring argumentsOf(std::wstring_view commandLine) {
    std::size_t start = skipBlanks(commandLine, 0);
    // The program's name ends at its closing quote when it starts with one, else at the first
    // blank, as the uninstaller reads its own command line.
    if (start < commandLine.size() && commandLine[start] == L'"') {
        const std::size_t closing = commandLine.find(L'"', start + 1);
        // A name whose quote never closes takes the whole line and leaves no arguments.
        start = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
    } else {
        while (start < commandLine.size() && !isBlank(commandLine[start])) {
            ++start;
        }
    }
    return std::wstring(commandLine.substr(skipBlanks(commandLine, start)));
}

std::vector<std::wstring> wordsOf(std::wstring_view arguments) {
    std::vector<std::wstring> words;
    for (std::size_t start = skipBlanks(arguments, 0); start < arguments.size();) {
        const std::size_t end = endOfWord(arguments, start);
        std::wstring word(arguments.substr(start, end - start));
        // The quotes go only now, since they decided where the word ends. A word of two quotes
        // stays in the list as an empty string.
        word.erase(std::remove(word.begin(), word.end(), L'"'), word.end());
        words.push_back(std::move(word));
        start = skipBlanks(arguments, end);
    }
    return words;
}

std::wstring uninstallerArguments(std::wstring_view launcherArguments, std::wstring_view folder) {
    std::wstring arguments;
    for (std::size_t start = skipBlanks(launcherArguments, 0); start < launcherArguments.size();) {
        if (launcherArguments.substr(start).starts_with(L"_?=")) {
            // It takes the rest of the line, as in the uninstaller itself.
            break;
        }
        const std::size_t end = endOfWord(launcherArguments, start);
        // The word keeps its quotes, so that a path with spaces is still one word to the next
        // reader; the blanks between words shrink to one space.
        arguments += launcherArguments.substr(start, end - start);
        arguments += L' ';
        start = skipBlanks(launcherArguments, end);
    }
    return arguments + L"_?=" + std::wstring(folder);
}

// The whole word has to match, so "/Silent" does not count.
bool asksSilent(std::wstring_view arguments) {
    const std::vector<std::wstring> words = wordsOf(arguments);
    return std::find(words.begin(), words.end(), L"/S") != words.end();
}

std::wstring logFileNamed(std::wstring_view arguments) {
    for (const std::wstring& word : wordsOf(arguments)) {
        if (startsWithNoCase(word, L"/LOG=")) {
            // Skips the five characters of "/LOG="; the first such word decides, even when its
            // file name is empty.
            return word.substr(5);
        }
    }
    return {};
}

} // namespace setup
