#include "platform/ChosenPowerSystem.h"

#include "platform/NativePowerSystem.h"
#include "platform/PrintingPowerSystem.h"

#include <QString>

#include <iostream>

namespace lullmark {

std::unique_ptr<PowerSystem> choosePowerSystem() {
    if (qEnvironmentVariable("LULLMARK_POWER") == QStringLiteral("print")) {
        return std::make_unique<PrintingPowerSystem>(std::cout);
    }
    return makeNativePowerSystem();
}

} // namespace lullmark
