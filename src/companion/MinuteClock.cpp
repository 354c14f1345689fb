/*
 * Turns readings of the wall clock into the minutes to serve and the wait until the next check.
 */
#include "companion/MinuteClock.h"

namespace lullmark {

MinuteClock::MinuteClock(Clock& clock)
    : clock_(clock) {}

std::vector<LocalTime> MinuteClock::minutesToServe() {
    return minutes_.take(clock_.now());
}

bool MinuteClock::stillTaken() {
    return minutes_.stillTaken(clock_.now());
}

std::chrono::milliseconds MinuteClock::untilNextMinute() {
    // At second 59 the wait is 1250 ms, at second 0 it is 60250 ms.
    const int secondsLeft = 60 - clock_.now().second;
    return std::chrono::seconds(secondsLeft) + CheckDelay;
}

} // namespace lullmark
