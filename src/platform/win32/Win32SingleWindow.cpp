#include "platform/win32/Win32SingleWindow.h"

#include "platform/Diagnostics.h"
#include "platform/win32/WindowsError.h"

namespace lullmark {
namespace {

constexpr const char* MutexName = "Local\\Lullmark 2.1 window";
// A first start may still be creating its window: later starts wait for it this long.
constexpr DWORD AnswerWaitMs = 20000;
constexpr DWORD RetryMs = 100;

bool owns(DWORD waitResult) {
    return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED;
}

} // namespace

Win32SingleWindow::Win32SingleWindow() {
    mutex_ = CreateMutexA(nullptr, TRUE, MutexName);
    if (mutex_ == nullptr) {
        // Never keep the user from the window: run it, only without the check.
        writeDiagnostic("cannot create the window's mutex (" + windowsErrorText(GetLastError()) +
                        "); a second window cannot be told from the first");
        return;
    }
    // An existing mutex is free again when its owner ended, however it ended.
    first_ = GetLastError() != ERROR_ALREADY_EXISTS || owns(WaitForSingleObject(mutex_, 0));
}

Win32SingleWindow::~Win32SingleWindow() {
    if (mutex_ != nullptr) {
        CloseHandle(mutex_);
    }
}

bool Win32SingleWindow::askToShow(const char* windowClass, UINT message) const {
    for (DWORD waited = 0; waited < AnswerWaitMs && firstStillRuns(); waited += RetryMs) {
        if (HWND window = FindWindowA(windowClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Only the program the user just started may hand the foreground on.
            AllowSetForegroundWindow(owner);
            PostMessageA(window, message, 0, 0);
            return true;
        }
        Sleep(RetryMs);
    }
    writeDiagnostic("the running Lullmark window did not answer; it may have ended");
    return false;
}

bool Win32SingleWindow::firstStillRuns() const {
    if (!owns(WaitForSingleObject(mutex_, 0))) {
        return true;
    }
    ReleaseMutex(mutex_);
    return false;
}

} // namespace lullmark
