/*
 * Cuts the program's path off the command line and leaves the arguments as one unsplit string.
 */
#include "platform/win32/Win32CommandLine.h"

#include <windows.h>

namespace lullmark {

std::string argumentsAfterProgramPath(std::string_view commandLine) {
    std::size_t end = 0;
    // A quoted path may hold spaces, so it ends at the next quote: "C:\a b\x.exe" /s leaves /s.
    if (!commandLine.empty() && commandLine.front() == '"') {
        end = commandLine.find('"', 1);
        end = end == std::string_view::npos ? commandLine.size() : end + 1;
    } else {
        end = commandLine.find_first_of(" \t");
        end = end == std::string_view::npos ? commandLine.size() : end;
    }
    const std::size_t start = commandLine.find_first_not_of(" \t", end);
    return start == std::string_view::npos ? std::string() : std::string(commandLine.substr(start));
}

std::string processArgumentText() {
    return argumentsAfterProgramPath(GetCommandLineA());
}

} // namespace lullmark
