/*
 * Locks the workstation when the action has no exit flags, and otherwise requests an exit with
 * those flags.
 */
#include "power/ExecutePowerAction.h"

namespace lullmark {

void executePowerAction(PowerSystem& system, PowerAction action, bool force) {
    const auto flags = exitFlags(action, force);
    if (!flags) {
        system.lockWorkStation();
        return;
    }
    // Windows refuses a shutdown or reboot to a process that has not enabled this privilege.
    system.enableShutdownPrivilege();
    system.exitWindows(*flags);
}

} // namespace lullmark
