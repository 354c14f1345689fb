#pragma once

#include "platform/Clock.h"
#include "platform/EventYield.h"

#include <cstdint>

namespace lullmark {

// Waits until the clock's seconds have turned over `seconds` times (either way), handling
// events meanwhile. A wait of 1 ends at the next turn of the second.
void WaitSeconds(Clock& clock, EventYield& yield, std::int16_t seconds);

} // namespace lullmark
