#pragma once

#include "platform/PowerSystem.h"

#include <memory>

namespace lullmark {

// The native backend, or with LULLMARK_POWER=print one that prints each request on standard
// output instead of making it.
std::unique_ptr<PowerSystem> choosePowerSystem();

} // namespace lullmark
