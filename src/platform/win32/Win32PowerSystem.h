#pragma once

#include "platform/PowerSystem.h"
#include "platform/win32/Win32PowerCalls.h"

namespace lullmark {

// What the system's shutdown log records: a planned action of an application.
inline constexpr DWORD PlannedApplicationReason =
    SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED;

// The power requests as Windows takes them: the shutdown privilege, ExitWindowsEx and
// LockWorkStation. A refused request is written to standard error in one line.
class Win32PowerSystem : public PowerSystem {
public:
    explicit Win32PowerSystem(Win32PowerCalls& calls);

    void enableShutdownPrivilege() override;
    void exitWindows(std::uint32_t exitFlags) override;
    void lockWorkStation() override;

private:
    Win32PowerCalls& calls_;
};

} // namespace lullmark
