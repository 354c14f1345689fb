/*
 * Picks the power backend from the environment; only the exact value "print" selects the printing
 * one, and an unset variable gives the native one.
 */
#include "platform/ChosenPowerSystem.h"

#include "platform/NativePowerSystem.h"
#include "platform/PrintingPowerSystem.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace lullmark {

std::unique_ptr<PowerSystem> choosePowerSystem() {
    const char* chosen = std::getenv("LULLMARK_POWER");
    if (chosen != nullptr && std::string_view(chosen) == "print") {
        return std::make_unique<PrintingPowerSystem>(std::cout);
    }
    return makeNativePowerSystem();
}

} // namespace lullmark
