#pragma once

#include <optional>
#include <string>

namespace lullmark {

// "<path> is not a regular file" when something else stands at the path, or a link there leads
// to something else: a folder, a FIFO, a device, a socket. Nothing for a regular file or for
// nothing at all. It looks without opening, so that it never waits.
std::optional<std::string> notRegularFile(const std::string& path);

} // namespace lullmark
