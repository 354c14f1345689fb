#pragma once

#include "platform/PowerSystem.h"

#include <memory>

namespace lullmark {

// The operating system's own power backend; exactly one is built for each platform.
std::unique_ptr<PowerSystem> makeNativePowerSystem();

} // namespace lullmark
