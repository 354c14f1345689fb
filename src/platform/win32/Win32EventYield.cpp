#include "platform/win32/Win32EventYield.h"

namespace lullmark {

void Win32EventYield::yield() {
    const ULONGLONG now = GetTickCount64();
    if (nextRun_ == NotYet) {
        nextRun_ = now + Interval;
    } else if (now >= nextRun_) {
        runPending();
    }
}

// Every wake-up runs what came, whenever messages last ran: otherwise the wait would wake at once
// again for the same messages until the interval is over.
void Win32EventYield::waitForEvents(std::chrono::milliseconds slice) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(slice.count());
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        runPending();
    }
}

// The next turn is set before the messages run: a handler that walks a long list of its own
// yields at the same pace.
void Win32EventYield::runPending() {
    nextRun_ = GetTickCount64() + Interval;
    runWaitingMessages();
}

void runWaitingMessages() {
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

} // namespace lullmark
