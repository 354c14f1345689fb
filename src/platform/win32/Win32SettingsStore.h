#pragma once

#include "platform/SettingsStore.h"

#include <string>

namespace lullmark {

// The settings in the current user's registry, one key for each section and one text value
// for each setting. The registry compares names without regard to letter case and shows
// every write to every reader at once.
class Win32SettingsStore : public SettingsStore {
public:
    // Where Windows programs of the program's kind keep their settings.
    static constexpr const char* DefaultKey = "Software\\VB and VBA Program Settings\\Lullmark 2.1";

    // `applicationKey`: the key under HKEY_CURRENT_USER that holds the sections.
    explicit Win32SettingsStore(std::string applicationKey = DefaultKey);

    std::string read(const std::string& section, const std::string& key,
                     const std::string& fallback) override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    bool remove(const std::string& section, const std::string& key) override;

private:
    std::string sectionKey(const std::string& section) const;

    std::string applicationKey_;
};

} // namespace lullmark
