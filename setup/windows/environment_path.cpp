/*
 * Reads, writes and deletes the Path value of the machine's or the user's environment key, and
 * broadcasts that it changed. Each operation opens the key for itself and closes it on return, so
 * nothing is held between a read and the write that follows. A caller reads the stored form,
 * changes its text and hands the same structure back, which keeps the value's type and terminating
 * zeros.
 */
#include "environment_path.h"

#include <vector>

namespace setup {

namespace {

const wchar_t* const valueName = L"Path";

// The open environment key, closed when it goes.
class EnvironmentKey {
  public:
    explicit EnvironmentKey(PathScope scope) {
        const HKEY root = scope == PathScope::machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        const wchar_t* name =
            scope == PathScope::machine
                ? L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"
                : L"Environment";
        // Opens the key, or creates it when it does not exist. Both rights are asked for even when
        // the caller only reads, so an account that may not write gets no key at all.
        if (RegCreateKeyExW(root, name, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                            &key_, nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~EnvironmentKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    // A copy would close the same key twice.
    EnvironmentKey(const EnvironmentKey&) = delete;
    EnvironmentKey& operator=(const EnvironmentKey&) = delete;

    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

} // namespace

std::optional<StoredPath> readStoredPath(PathScope scope) {
    const EnvironmentKey key(scope);
    if (key.get() == nullptr) {
        return std::nullopt;
    }
    // The raw bytes, so that the text and its terminating zeros are known exactly; a value
    // another program makes longer between the two calls is read again.
    std::vector<BYTE> data;
    DWORD type = 0;
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        DWORD size = 0;
        status = RegQueryValueExW(key.get(), valueName, nullptr, &type, nullptr, &size);
        if (status == ERROR_FILE_NOT_FOUND) {
            // A missing value is not a failure: the caller gets an empty text with exists false
            // and can create the value from the defaults.
            return StoredPath{};
        }
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        data.resize(size);
        status = RegQueryValueExW(key.get(), valueName, nullptr, &type, data.data(), &size);
        // The second call sets size to the bytes it stored, which may be fewer than the first call
        // announced, so the buffer is cut to match.
        data.resize(size);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return std::nullopt;
    }
    StoredPath path;
    path.exists = true;
    path.type = type;
    // The registry counts bytes and the text counts characters: "C:\A" with one zero is 10 bytes,
    // read as 5 characters, then split into 4 of text and 1 terminator.
    path.text.assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    path.terminators = 0;
    while (!path.text.empty() && path.text.back() == L'\0') {
        path.text.pop_back();
        ++path.terminators;
    }
    return path;
}

bool writeStoredPath(PathScope scope, const StoredPath& path) {
    const EnvironmentKey key(scope);
    if (key.get() == nullptr) {
        return false;
    }
    std::wstring data = path.text;
    data.append(path.terminators, L'\0');
    return RegSetValueExW(key.get(), valueName, 0, path.type,
                          reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Also false when there is no Path value to delete.
bool deleteStoredPath(PathScope scope) {
    const EnvironmentKey key(scope);
    return key.get() != nullptr && RegDeleteValueW(key.get(), valueName) == ERROR_SUCCESS;
}

void announceEnvironmentChange() {
    // Waits up to 5000 milliseconds for a window to answer and gives up on one that hangs, so a
    // stuck program does not block the caller for good.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"Environment"), SMTO_ABORTIFHUNG, 5000, nullptr);
}

} // namespace setup
