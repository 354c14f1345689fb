/*
 * Makes a uniquely named folder when constructed and removes it with its contents when destroyed,
 * so a test needs no cleanup of its own.
 */
#include "support/TempFolder.h"

#include "platform/Product.h"

#include <filesystem>
#include <random>
#include <stdexcept>

namespace lullmark::testing {

TempFolder::TempFolder(const std::string& parent) {
    std::random_device entropy;
    const auto base =
        parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
    // create_directory gives false when the name is already taken, so another number is drawn;
    // other failures throw at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / ("lullmark-test-" + std::to_string(entropy()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made under " + base.string());
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::filePath(const std::string& name) const {
    return path_ + std::string(product::PathSeparator) + name;
}

} // namespace lullmark::testing
