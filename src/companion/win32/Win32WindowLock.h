#pragma once

#include "companion/ServiceLoop.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace lullmark {

inline constexpr std::string_view WindowLockName = "lullmark-window.lock";

// The lock file by which windows tell the service that they run: in the machine's folder for
// the machine's schedule, else beside the schedule.
std::string windowLockPath(const std::string& scheduleFolder);

// Held by a window for as long as it runs. The lock is shared, so a second window still starts;
// the system drops it when the process ends, however it ends. A window that cannot take it runs
// all the same.
class Win32WindowLock {
public:
    explicit Win32WindowLock(const std::string& path);
    ~Win32WindowLock();
    Win32WindowLock(const Win32WindowLock&) = delete;
    Win32WindowLock& operator=(const Win32WindowLock&) = delete;

    bool held() const { return file_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

// The service's side of the lock: taken exclusively for the length of a check, when no window
// holds it.
class Win32WindowLockGate : public WindowGate {
public:
    explicit Win32WindowLockGate(std::string path);
    ~Win32WindowLockGate() override;
    Win32WindowLockGate(const Win32WindowLockGate&) = delete;
    Win32WindowLockGate& operator=(const Win32WindowLockGate&) = delete;

    bool holdOffWindows() override;
    void letWindowsIn() override;

private:
    std::string path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

} // namespace lullmark
