#include "platform/win32/Win32ProcessEnd.h"

#include <windows.h>

#include <cstdio>

namespace lullmark {

// Settings and the schedule are written as they change, so there is nothing to save: only what
// waits in the standard streams goes out before the process ends.
void Win32ProcessEnd::endNow() {
    std::fflush(nullptr);
    ExitProcess(0);
}

} // namespace lullmark
