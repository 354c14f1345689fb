#pragma once

#include "platform/PowerSystem.h"
#include "power/PowerAction.h"

namespace lullmark {

// Makes exactly one request and returns at once; a lock ignores `force`.
void executePowerAction(PowerSystem& system, PowerAction action, bool force);

} // namespace lullmark
