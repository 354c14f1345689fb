#pragma once

#include <string>

namespace lullmark {

// The per-user settings of "Lullmark 2.1". Section and key names compare without regard to
// letter case; every write reaches the disk at once.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string read(const std::string& section, const std::string& key,
                             const std::string& fallback) = 0;
    virtual void write(const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    // False when there was no such value.
    virtual bool remove(const std::string& section, const std::string& key) = 0;
};

} // namespace lullmark
