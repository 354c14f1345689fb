#pragma once

#include <string>
#include <string_view>

namespace lullmark {

// What follows the program's path in a raw Windows command line: the path ends at its closing
// quote when it starts with one, otherwise at the first space or tab; the blanks after it go.
std::string argumentsAfterProgramPath(std::string_view commandLine);

// The same for this process's own command line (GetCommandLine).
std::string processArgumentText();

} // namespace lullmark
