/*
 * Derives the program's folder from its executable's path.
 */
#include "platform/win32/Win32ApplicationFolder.h"

#include <windows.h>

namespace lullmark {

std::string applicationFolder() {
    std::string path(MAX_PATH, '\0');
    DWORD length = 0;
    // A length equal to the buffer's size means a cut path: double it, 260 to 520, and retry.
    while ((length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return path.substr(0, path.find_last_of('\\'));
}

} // namespace lullmark
