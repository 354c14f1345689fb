/*
 * Passes each call straight to the Windows function of the same name and returns its result
 * unchanged. No state is kept and no failure is handled here, so checking results and closing
 * handles is left to the caller.
 */
#include "platform/win32/Win32PowerCalls.h"

namespace lullmark {

// This is a pseudo-handle, which needs no closing.
HANDLE RealWin32PowerCalls::getCurrentProcess() {
    return GetCurrentProcess();
}

BOOL RealWin32PowerCalls::openProcessToken(HANDLE process, DWORD access, HANDLE* token) {
    return OpenProcessToken(process, access, token);
}

BOOL RealWin32PowerCalls::lookupPrivilegeValueA(const char* systemName, const char* privilegeName,
                                                LUID* luid) {
    return LookupPrivilegeValueA(systemName, privilegeName, luid);
}

BOOL RealWin32PowerCalls::adjustTokenPrivileges(HANDLE token, BOOL disableAll,
                                                TOKEN_PRIVILEGES* request, DWORD previousLength,
                                                TOKEN_PRIVILEGES* previous, DWORD* returnedLength) {
    return AdjustTokenPrivileges(token, disableAll, request, previousLength, previous,
                                 returnedLength);
}

BOOL RealWin32PowerCalls::closeHandle(HANDLE handle) {
    return CloseHandle(handle);
}

// A nonzero result means only that the shutdown has started, not that it will complete.
BOOL RealWin32PowerCalls::exitWindowsEx(UINT flags, DWORD reason) {
    return ExitWindowsEx(flags, reason);
}

BOOL RealWin32PowerCalls::lockWorkStation() {
    return LockWorkStation();
}

// Valid only right after the failed call on the same thread, before another call replaces the
// error.
DWORD RealWin32PowerCalls::getLastError() {
    return GetLastError();
}

} // namespace lullmark
