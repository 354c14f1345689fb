#pragma once

#include "platform/FileStore.h"

namespace lullmark {

class QtFileStore : public FileStore {
public:
    std::optional<std::string> readAll(const std::string& path) override;
    // Writes a temporary file beside the target, syncs it and renames it over the target.
    std::optional<std::string> replace(const std::string& path, const std::string& bytes) override;
};

} // namespace lullmark
