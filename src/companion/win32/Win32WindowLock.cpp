#include "companion/win32/Win32WindowLock.h"

#include "platform/Diagnostics.h"
#include "platform/win32/Win32FileStore.h"
#include "platform/win32/WindowsError.h"

namespace lullmark {
namespace {

// A window's shared lock needs only reading: in the machine's folder a window may do no more,
// and the installer has made the file there. The service's exclusive lock needs writing too.
HANDLE openLockFile(const std::string& path, DWORD access) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lockWhole(HANDLE file, DWORD flags) {
    OVERLAPPED from{};
    return LockFileEx(file, flags, 0, 1, 0, &from) != 0;
}

} // namespace

std::string windowLockPath(const std::string& scheduleFolder) {
    // Beside the machine's schedule every user may delete files: the lock lies in the system's
    // folder above it instead.
    const std::string folder =
        scheduleFolder == Win32FileStore().userDataFolder() ? machineFolder() : scheduleFolder;
    return folder + "\\" + std::string(WindowLockName);
}

Win32WindowLock::Win32WindowLock(const std::string& path) {
    const HANDLE file = openLockFile(path, GENERIC_READ);
    // Waits while the service is in the middle of a check.
    if (file == INVALID_HANDLE_VALUE || !lockWhole(file, 0)) {
        writeDiagnostic("cannot lock " + path + " (" + windowsErrorText(GetLastError()) +
                        "); a running Lullmark service will not know that this window runs");
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        return;
    }
    file_ = file;
}

Win32WindowLock::~Win32WindowLock() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
    }
}

Win32WindowLockGate::Win32WindowLockGate(std::string path)
    : path_(std::move(path)) {}

Win32WindowLockGate::~Win32WindowLockGate() {
    letWindowsIn();
}

bool Win32WindowLockGate::holdOffWindows() {
    letWindowsIn();
    const HANDLE file = openLockFile(path_, GENERIC_READ | GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        return true; // no folder for it: no window can lock it either
    }
    if (!lockWhole(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY)) {
        const bool windowHoldsIt = GetLastError() == ERROR_LOCK_VIOLATION;
        CloseHandle(file);
        return !windowHoldsIt;
    }
    file_ = file;
    return true;
}

void Win32WindowLockGate::letWindowsIn() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
}

} // namespace lullmark
