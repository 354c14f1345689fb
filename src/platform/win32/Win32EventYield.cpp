#include "platform/win32/Win32EventYield.h"

#include <windows.h>

namespace lullmark {

void Win32EventYield::yield() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // the main loop still sees it
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void Win32EventYield::waitForEvents(std::chrono::milliseconds slice) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(slice.count());
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        yield();
    }
}

} // namespace lullmark
