#include "platform/win32/Win32PowerSystem.h"

#include "power/PowerAction.h"

#include <windows.h>

#include <iostream>

namespace lullmark {
namespace {

constexpr DWORD AllReasonBits = 0xFFFFFFFF;

void reportRefusal(std::string_view actionName) {
    std::cerr << "lullmark: " << actionName << " request refused: Windows error " << GetLastError()
              << std::endl;
}

} // namespace

// The results are not looked at: the exit request goes out even when the privilege could not
// be enabled, and Windows refuses it then.
void Win32PowerSystem::enableShutdownPrivilege() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token);

    LUID shutdown{};
    LookupPrivilegeValueA("", "SeShutdownPrivilege", &shutdown);

    TOKEN_PRIVILEGES request{};
    request.PrivilegeCount = 1;
    request.Privileges[0].Luid = shutdown;
    request.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

    TOKEN_PRIVILEGES previous{};
    DWORD returnedLength = 0;
    AdjustTokenPrivileges(token, FALSE, &request, sizeof(previous), &previous, &returnedLength);
}

void Win32PowerSystem::exitWindows(std::uint32_t exitFlags) {
    if (!ExitWindowsEx(exitFlags, AllReasonBits)) {
        reportRefusal(actionWord(actionOfExitFlags(exitFlags)));
    }
}

void Win32PowerSystem::lockWorkStation() {
    if (!LockWorkStation()) {
        reportRefusal(actionWord(PowerAction::LockWorkStation));
    }
}

} // namespace lullmark

#include "platform/NativePowerSystem.h"

namespace lullmark {

std::unique_ptr<PowerSystem> makeNativePowerSystem() {
    return std::make_unique<Win32PowerSystem>();
}

} // namespace lullmark
