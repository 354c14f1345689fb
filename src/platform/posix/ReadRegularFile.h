#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lullmark {

// Hands a regular file's bytes to `take` a piece at a time. Anything else at the path (a FIFO, a
// device, a socket, a folder) is refused at once and never read, so that nothing waits on a
// writer that may never come. False when the file is missing, refused or cannot be read.
bool readRegularFile(const std::string& path, const std::function<void(std::string_view)>& take);

} // namespace lullmark
