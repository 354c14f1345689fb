/*
 * Asks the file system for a path's type without opening it; a query that fails counts as no
 * objection.
 */
#include "platform/RegularFile.h"

#include <filesystem>

namespace lullmark {

std::optional<std::string> notRegularFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
        return std::nullopt;
    }
    return path + " is not a regular file";
}

} // namespace lullmark
