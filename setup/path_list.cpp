/*
 * Finds, adds and removes one folder in a PATH value. The value is split into positions rather
 * than copied pieces, so an edit touches just the characters of one entry and its separator.
 * Lookup, adding and removing share the same splitter and the same entry test, and the caller's
 * comparison decides which folders are equal. Adding looks the folder up first, and both editing
 * functions return nothing when there is nothing to change.
 */
#include "path_list.h"

#include <cwctype>
#include <vector>

namespace setup {

namespace {

// Where one entry lies in the value, separator excluded.
struct Entry {
    std::size_t begin;
    std::size_t end;
};

// Empty entries are kept, so that the positions fit the value: "A;;B" gives 0-1, 2-2 and 3-4. An
// empty value gives one empty entry.
std::vector<Entry> entriesOf(std::wstring_view path, bool quotesHoldSeparators) {
    std::vector<Entry> entries;
    std::size_t begin = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] == L'"' && quotesHoldSeparators) {
            quoted = !quoted;
        } else if (path[at] == L';' && !quoted) {
            entries.push_back({begin, at});
            begin = at + 1;
        }
    }
    // The second pass cannot come back here, because with the flag false it never sets quoted.
    if (quoted) {
        // A quote that is never closed holds no separator: every ';' separates.
        return entriesOf(path, false);
    }
    entries.push_back({begin, path.size()});
    return entries;
}

std::vector<Entry> entriesOf(std::wstring_view path) {
    return entriesOf(path, true);
}

std::wstring withoutQuotes(std::wstring_view entry) {
    std::wstring text;
    for (wchar_t character : entry) {
        if (character != L'"') {
            text += character;
        }
    }
    return text;
}

// One character is always left, so "\" stays as it is while "C:\" becomes "C:".
std::wstring_view withoutTrailingSlashes(std::wstring_view folder) {
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) {
        folder.remove_suffix(1);
    }
    return folder;
}

// An entry that is empty, or holds nothing but quotes, names no folder and never reaches the
// comparison.
bool names(std::wstring_view path, const Entry& entry, std::wstring_view folder,
           const SameFolder& same) {
    const std::wstring text = withoutQuotes(path.substr(entry.begin, entry.end - entry.begin));
    return !text.empty() && same(text, folder);
}

} // namespace

bool sameFolderAsWritten(std::wstring_view entry, std::wstring_view folder) {
    entry = withoutTrailingSlashes(entry);
    folder = withoutTrailingSlashes(folder);
    if (entry.size() != folder.size()) {
        return false;
    }
    for (std::size_t at = 0; at < entry.size(); ++at) {
        if (std::towupper(static_cast<wint_t>(entry[at])) !=
            std::towupper(static_cast<wint_t>(folder[at]))) {
            return false;
        }
    }
    return true;
}

bool containsFolder(std::wstring_view path, std::wstring_view folder, const SameFolder& same) {
    for (const Entry& entry : entriesOf(path)) {
        if (names(path, entry, folder, same)) {
            return true;
        }
    }
    return false;
}

std::optional<std::wstring> withFolderAdded(std::wstring_view path, std::wstring_view folder,
                                            const SameFolder& same) {
    if (containsFolder(path, folder, same)) {
        return std::nullopt;
    }
    // A value that ends in a separator keeps ending in one, so that taking the entry out
    // again with the separator before it gives back the value as it was.
    std::wstring added(path);
    // An empty value takes the folder alone; a separator would leave an empty entry beside it.
    if (added.empty()) {
        added = folder;
    } else if (added.back() == L';') {
        added.append(folder).append(L";");
    } else {
        added.append(L";").append(folder);
    }
    return added;
}

std::optional<std::wstring> withFolderRemoved(std::wstring_view path, std::wstring_view folder,
                                              const SameFolder& same) {
    const std::vector<Entry> entries = entriesOf(path);
    // Goes from the end, so that the entry taken out is the last match, where adding puts it. The
    // test comes before the decrement, which lets the unsigned index stop after 0.
    for (std::size_t index = entries.size(); index-- > 0;) {
        if (!names(path, entries[index], folder, same)) {
            continue;
        }
        // The separator before the entry goes with it; the first entry takes the one after.
        std::size_t begin = entries[index].begin;
        std::size_t end = entries[index].end;
        // Removing F from "A;F;B" erases 1 to 3 and leaves "A;B"; from "F;B" it erases 0 to 2 and
        // leaves "B".
        if (index > 0) {
            begin -= 1;
        } else if (entries.size() > 1) {
            end += 1;
        }
        std::wstring removed(path);
        removed.erase(begin, end - begin);
        return removed;
    }
    return std::nullopt;
}

} // namespace setup
