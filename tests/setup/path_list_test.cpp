/*
 * Checks how one folder is added to, found in and removed from a semicolon-separated PATH value.
 * The two editing functions give an empty optional when there is nothing to change, so a test asks
 * for a value before it reads the text. The parameterised round trip feeds the result of the add
 * into the remove, and the plain tests settle which entries count as the folder. The rule for
 * comparing an entry with the folder is handed in with each call.
 */
#include "setup/path_list.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::wstring folder = L"C:\\Program Files\\Kelvane config tool";

// A PATH of the given length made of realistic entries, unexpanded variables among them.
std::wstring pathOfLength(std::size_t length) {
    const std::wstring entries[] = {L"%SystemRoot%\\system32", L"C:\\Tools\\bin",
                                    L"\"C:\\Odd;Folder\"", L"%USERPROFILE%\\.local\\bin",
                                    L"D:\\Данные\\工具"};
    std::wstring path;
    // The entries repeat every 89 characters, separators included, and the loop may overshoot the
    // length; the cut below then falls wherever it falls.
    for (std::size_t index = 0; path.size() < length; ++index) {
        if (!path.empty()) {
            path += L';';
        }
        path += entries[index % std::size(entries)];
    }
    path.resize(length);
    // The value never ends in a quote mark, but the cut can leave a quote open: 1023 characters
    // end in "C:\Odd;F with its opening quote, while 1500 end in a separator.
    if (!path.empty() && path.back() == L'"') {
        path.back() = L'x';
    }
    return path;
}

struct RoundTrip {
    // Becomes part of the test's name, so it holds only letters and digits.
    std::wstring name;
    std::wstring path;
};

class PathRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Adding the folder and taking it out again gives back every character of the value.
TEST_P(PathRoundTrip, AddingThenRemovingGivesTheValueBack) {
    const std::wstring& before = GetParam().path;
    const auto added = setup::withFolderAdded(before, folder, setup::sameFolderAsWritten);
    ASSERT_TRUE(added.has_value());
    EXPECT_TRUE(setup::containsFolder(*added, folder, setup::sameFolderAsWritten));
    // The old value must stay in front untouched, which means that the folder goes in at the end.
    EXPECT_EQ(added->substr(0, before.size()), before);
    const auto removed = setup::withFolderRemoved(*added, folder, setup::sameFolderAsWritten);
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(*removed, before);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PathRoundTrip,
    ::testing::Values(
        RoundTrip{L"Empty", L""}, RoundTrip{L"OneEntry", L"C:\\Windows"},
        RoundTrip{L"TrailingSeparator", L"C:\\Windows;C:\\Tools;"},
        RoundTrip{L"OnlySeparator", L";"}, RoundTrip{L"EmptyEntries", L"C:\\A;;C:\\B"},
        RoundTrip{L"QuotedSeparator", L"C:\\A;\"C:\\Odd;Folder\""},
        RoundTrip{L"UnclosedQuote", L"C:\\A;\"C:\\Odd;C:\\B"},
        RoundTrip{L"Of1023", pathOfLength(1023)}, RoundTrip{L"Of1024", pathOfLength(1024)},
        RoundTrip{L"Of1500", pathOfLength(1500)}, RoundTrip{L"Of32767", pathOfLength(32767)}),
    [](const auto& info) { return std::string(info.param.name.begin(), info.param.name.end()); });

TEST(PathList, AFolderThereAlreadyIsNotAddedTwice) {
    // Besides the plain spelling, other letter case, a closing backslash and surrounding quotes
    // still name the same folder.
    const std::wstring paths[] = {folder, L"C:\\A;" + folder,
                                  L"C:\\A;c:\\program files\\KELVANE CONFIG TOOL\\;C:\\B",
                                  L"\"" + folder + L"\""};
    for (const std::wstring& path : paths) {
        EXPECT_FALSE(setup::withFolderAdded(path, folder, setup::sameFolderAsWritten))
            << std::string(path.begin(), path.end());
    }
}

TEST(PathList, OnlyTheLastEntryNamingTheFolderIsRemoved) {
    const std::wstring path = L"C:\\A;" + folder + L";C:\\B;" + folder;
    EXPECT_EQ(setup::withFolderRemoved(path, folder, setup::sameFolderAsWritten),
              L"C:\\A;" + folder + L";C:\\B");
    // One separator goes with the entry: the one after it when the folder comes first, the one
    // before it when it comes last.
    EXPECT_EQ(setup::withFolderRemoved(folder + L";C:\\B", folder, setup::sameFolderAsWritten),
              L"C:\\B");
}

// A folder that only begins like another, or a longer one, is a different folder.
TEST(PathList, SimilarFoldersAreLeftAlone) {
    const std::wstring path = L"C:\\A;" + folder + L" 2;" + folder + L"\\bin;C:\\Program Files";
    EXPECT_FALSE(setup::withFolderRemoved(path, folder, setup::sameFolderAsWritten));
    EXPECT_FALSE(setup::containsFolder(path, folder, setup::sameFolderAsWritten));
}

TEST(PathList, TheCallerDecidesWhatNamesTheFolder) {
    // Accepts the unexpanded spelling as well, which the folder's own text does not match.
    const auto expandedAlike = [](std::wstring_view entry, std::wstring_view wanted) {
        return entry == L"%ProgramFiles%\\Kelvane config tool" ||
               setup::sameFolderAsWritten(entry, wanted);
    };
    EXPECT_FALSE(setup::withFolderAdded(L"C:\\A;%ProgramFiles%\\Kelvane config tool", folder,
                                        expandedAlike));
}

} // namespace
