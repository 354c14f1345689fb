#pragma once

#include <optional>
#include <string>

namespace lullmark {

// Whole-file reads and writes of byte strings.
class FileStore {
public:
    virtual ~FileStore() = default;
    // The file's bytes, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> readAll(const std::string& path) = 0;
    // Replaces the file so that it holds either its old content or `bytes`, whole, whatever
    // happens. Returns the reason on failure.
    virtual std::optional<std::string> replace(const std::string& path,
                                               const std::string& bytes) = 0;
};

} // namespace lullmark
