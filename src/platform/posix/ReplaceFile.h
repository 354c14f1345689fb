#pragma once

#include <optional>
#include <string>

namespace lullmark {

// Replaces the file at `path`, or the file a link there leads to, so that it holds its old bytes
// or `bytes`, whole, even across a crash: the bytes go to a new file beside it, written unbuffered
// and synced, which is then renamed over it, and the folder is synced. The reason when a step
// fails; up to the rename that leaves the old file as it was and nothing beside it. Something
// other than a regular file at the path (or where a link leads), or a file this user may not
// write, is refused and left as it is.
std::optional<std::string> replaceFile(const std::string& path, const std::string& bytes);

} // namespace lullmark
