/*
 * Turns each request into one line of text on the caller's stream, which must outlive this object,
 * and flushes it so that the line shows at once.
 */
#include "platform/PrintingPowerSystem.h"

#include "power/PowerAction.h"

namespace lullmark {

PrintingPowerSystem::PrintingPowerSystem(std::ostream& out)
    : out_(out) {}

void PrintingPowerSystem::exitWindows(std::uint32_t exitFlags) {
    out_ << "power request: " << actionWord(actionOfExitFlags(exitFlags))
         << (isForced(exitFlags) ? " force" : "") << std::endl;
}

void PrintingPowerSystem::lockWorkStation() {
    out_ << "power request: " << actionWord(PowerAction::LockWorkStation) << std::endl;
}

} // namespace lullmark
