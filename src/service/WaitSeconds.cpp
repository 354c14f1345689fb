#include "service/WaitSeconds.h"

#include <chrono>
#include <cstdlib>

namespace lullmark {
namespace {

// Short enough that the turn of a second is seen at once, long enough not to spin.
constexpr std::chrono::milliseconds Slice{20};

} // namespace

void WaitSeconds(Clock& clock, EventYield& yield, std::int16_t seconds) {
    const std::int64_t start = clock.now().epochSeconds;
    while (std::llabs(clock.now().epochSeconds - start) < seconds) {
        yield.waitForEvents(Slice);
    }
}

} // namespace lullmark
