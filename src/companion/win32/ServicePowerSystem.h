#pragma once

#include "companion/win32/ConsoleProgram.h"
#include "companion/win32/ConsoleSessionCalls.h"
#include "platform/PowerSystem.h"
#include "platform/win32/Win32PowerSystem.h"
#include "power/PowerAction.h"

#include <string>

namespace lullmark {

// The power requests of the service, which runs in a session of its own with no desktop. Reboot
// and shut down are asked of the whole machine; log off and lock belong to the user at the
// console, so a short run of the service program in that user's session makes them there
// (`lullmark-service act ...`), as a window would. Refusals and skipped requests are diagnostics.
class ServicePowerSystem : public PowerSystem {
public:
    ServicePowerSystem(Win32PowerCalls& calls, ConsoleSessionCalls& session, std::wstring program);

    void enableShutdownPrivilege() override;
    void exitWindows(std::uint32_t exitFlags) override;
    void lockWorkStation() override;

private:
    void actAtConsole(PowerAction action, bool force);

    Win32PowerCalls& calls_;
    ConsoleSessionCalls& session_;
    Win32PowerSystem ownProcess_;
    ConsoleProgram console_;
};

// The command line that makes `action` in the session it runs in.
std::wstring actCommandLine(const std::wstring& program, PowerAction action, bool force);

} // namespace lullmark
