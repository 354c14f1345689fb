#pragma once

#include <string>

namespace lullmark {

// The folder a path names its file in: "." for a bare name, "/" for a file in the root.
inline std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace lullmark
