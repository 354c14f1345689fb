#include "platform/PrintingPowerSystem.h"

#include "power/PowerAction.h"

#include <cstdio>

namespace lullmark {

PrintingPowerSystem::PrintingPowerSystem(std::ostream& out)
    : out_(&out) {}

void PrintingPowerSystem::exitWindows(std::uint32_t exitFlags) {
    print(std::string(actionWord(actionOfExitFlags(exitFlags))) +
          (isForced(exitFlags) ? " force" : ""));
}

void PrintingPowerSystem::lockWorkStation() {
    print(std::string(actionWord(PowerAction::LockWorkStation)));
}

void PrintingPowerSystem::print(const std::string& request) {
    const std::string line = "power request: " + request + "\n";
    if (out_ != nullptr) {
        *out_ << line << std::flush;
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace lullmark
