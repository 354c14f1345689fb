#include "platform/win32/Win32Launcher.h"

#include <windows.h>

#include <shellapi.h>

namespace lullmark {
namespace {

// The file or address is the whole thing to open, never a command line: no arguments are
// passed, and the shell shows what it starts in a normal window that takes the focus.
bool openWithShell(const std::string& target) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32; // smaller values are the shell's error codes
}

} // namespace

bool Win32Launcher::startProgram(const std::string& path) {
    return openWithShell(path);
}

bool Win32Launcher::openUrl(const std::string& url) {
    return openWithShell(url);
}

} // namespace lullmark
