#pragma once

#include <string>

namespace lullmark {

// The folder of the running program's own file.
std::string applicationFolder();

} // namespace lullmark
