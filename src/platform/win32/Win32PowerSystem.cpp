/*
 * Turns power requests into Win32 calls made through a Win32PowerCalls, and reports refused exit
 * and lock requests as diagnostics. Enabling the shutdown privilege is a step of its own that
 * exitWindows does not take, so a caller has to do it first. makeNativePowerSystem supplies a
 * backend that carries its own real calls.
 */
#include "platform/win32/Win32PowerSystem.h"

#include "platform/Diagnostics.h"
#include "platform/NativePowerSystem.h"
#include "platform/win32/WindowsError.h"
#include "power/PowerAction.h"

namespace lullmark {
namespace {

void reportRefusal(std::string_view actionName, DWORD error) {
    writeDiagnostic(std::string(actionName) + " request refused: " + windowsErrorText(error));
}

// Owns the real calls for the backend that the program uses.
class NativeWin32PowerSystem : public PowerSystem {
public:
    void enableShutdownPrivilege() override { power_.enableShutdownPrivilege(); }
    void exitWindows(std::uint32_t exitFlags) override { power_.exitWindows(exitFlags); }
    void lockWorkStation() override { power_.lockWorkStation(); }

private:
    // Must stay declared before power_, which keeps a reference to it: members are built in this
    // order and destroyed in reverse.
    RealWin32PowerCalls calls_;
    Win32PowerSystem power_{calls_};
};

} // namespace

// Keeps only a reference, so calls must outlive this object.
Win32PowerSystem::Win32PowerSystem(Win32PowerCalls& calls)
    : calls_(calls) {}

// The results are not looked at: the exit request goes out even when the privilege could not
// be enabled, and Windows refuses it then.
void Win32PowerSystem::enableShutdownPrivilege() {
    // Starts as null so that the end of the method can tell whether there is a token to close.
    HANDLE token = nullptr;
    calls_.openProcessToken(calls_.getCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                            &token);

    LUID shutdown{};
    calls_.lookupPrivilegeValueA("", "SeShutdownPrivilege", &shutdown);

    // TOKEN_PRIVILEGES has room for one entry, which is all this request needs; the token's other
    // privileges stay as they are.
    TOKEN_PRIVILEGES request{};
    request.PrivilegeCount = 1;
    request.Privileges[0].Luid = shutdown;
    request.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;

    TOKEN_PRIVILEGES previous{};
    DWORD returnedLength = 0;
    calls_.adjustTokenPrivileges(token, FALSE, &request, sizeof(previous), &previous,
                                 &returnedLength);
    if (token != nullptr) {
        calls_.closeHandle(token);
    }
}

void Win32PowerSystem::exitWindows(std::uint32_t exitFlags) {
    if (!calls_.exitWindowsEx(exitFlags, PlannedApplicationReason)) {
        // The flags are mapped back to an action only to name it in the message.
        reportRefusal(actionWord(actionOfExitFlags(exitFlags)), calls_.getLastError());
    }
}

void Win32PowerSystem::lockWorkStation() {
    if (!calls_.lockWorkStation()) {
        reportRefusal(actionWord(PowerAction::LockWorkStation), calls_.getLastError());
    }
}

std::unique_ptr<PowerSystem> makeNativePowerSystem() {
    return std::make_unique<NativeWin32PowerSystem>();
}

} // namespace lullmark
