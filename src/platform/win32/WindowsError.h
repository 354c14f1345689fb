#pragma once

#include <windows.h>

#include <string>

namespace lullmark {

// Windows' own text for an error code, with the code: "Access denied. (Windows error 5)".
std::string windowsErrorText(DWORD code);

} // namespace lullmark
