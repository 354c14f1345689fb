#include "platform/win32/Win32SettingsStore.h"

#include <windows.h>

namespace lullmark {
namespace {

// A "\" in a section would lead to another key of the registry; such a section is taken as
// one opaque name, which this store never holds. A key is a value's name, which may hold any
// character.
bool isPlainSection(const std::string& section) {
    return !section.empty() && section.find('\\') == std::string::npos;
}

// Closes the key on every way out; empty when the key could not be opened.
class KeyHandle {
public:
    KeyHandle() = default;
    ~KeyHandle() {
        if (key_) {
            RegCloseKey(key_);
        }
    }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;

    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_ = nullptr;
};

void openKey(const std::string& path, REGSAM access, KeyHandle& key) {
    RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, key.out());
}

void createKey(const std::string& path, REGSAM access, KeyHandle& key) {
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                    nullptr, key.out(), nullptr);
}

} // namespace

Win32SettingsStore::Win32SettingsStore(std::string applicationKey)
    : applicationKey_(std::move(applicationKey)) {}

std::string Win32SettingsStore::sectionKey(const std::string& section) const {
    return applicationKey_ + '\\' + section;
}

std::string Win32SettingsStore::read(const std::string& section, const std::string& key,
                                     const std::string& fallback) {
    if (!isPlainSection(section)) {
        return fallback;
    }
    KeyHandle open;
    openKey(sectionKey(section), KEY_QUERY_VALUE, open);
    if (!open) {
        return fallback;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(open.get(), key.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return fallback;
    }
    std::string value(size, '\0');
    if (RegQueryValueExA(open.get(), key.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS) {
        return fallback;
    }
    value.resize(size);
    // The stored text ends with its terminating zero; one written by hand may lack it.
    if (!value.empty() && value.back() == '\0') {
        value.pop_back();
    }
    return value;
}

void Win32SettingsStore::write(const std::string& section, const std::string& key,
                               const std::string& value) {
    if (!isPlainSection(section)) {
        return;
    }
    KeyHandle open;
    createKey(sectionKey(section), KEY_SET_VALUE, open);
    if (open && RegSetValueExA(open.get(), key.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS) {
        RegFlushKey(open.get());
    }
}

bool Win32SettingsStore::remove(const std::string& section, const std::string& key) {
    if (!isPlainSection(section)) {
        return false;
    }
    KeyHandle open;
    openKey(sectionKey(section), KEY_SET_VALUE, open);
    return open && RegDeleteValueA(open.get(), key.c_str()) == ERROR_SUCCESS;
}

} // namespace lullmark
