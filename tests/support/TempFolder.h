#pragma once

#include <string>

namespace lullmark::testing {

// A fresh, empty folder under the system's temporary folder (or under `parent`), removed with all
// it holds.
class TempFolder {
public:
    explicit TempFolder(const std::string& parent = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // `name` inside the folder, joined with the platform's separator.
    std::string filePath(const std::string& name) const;

private:
    std::string path_;
};

} // namespace lullmark::testing
