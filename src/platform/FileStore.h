#pragma once

#include <optional>
#include <string>

namespace lullmark {

// Whole-file reads and writes of byte strings, and where the user's files may go.
class FileStore {
public:
    virtual ~FileStore() = default;
    // The file's bytes, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> readAll(const std::string& path) = 0;
    // Replaces the file so that it holds either its old content or `bytes`, whole, whatever
    // happens; a missing folder is created first. Returns the reason on failure.
    virtual std::optional<std::string> replace(const std::string& path,
                                               const std::string& bytes) = 0;
    // True when this user may create and replace files in the folder.
    virtual bool canWriteFolder(const std::string& folder) = 0;
    // The program's own folder among the user's data, which may not exist yet.
    virtual std::string userDataFolder() = 0;
};

} // namespace lullmark
