#include "companion/MinuteClock.h"

namespace lullmark {

MinuteClock::MinuteClock(Clock& clock)
    : clock_(clock) {}

std::optional<LocalTime> MinuteClock::takeMinute() {
    const LocalTime now = clock_.now();
    const Minute minute = minuteOf(now);
    if (checked_ == minute) {
        return std::nullopt;
    }
    checked_ = minute;
    return now;
}

std::chrono::milliseconds MinuteClock::untilNextMinute() {
    const int secondsLeft = 60 - clock_.now().second;
    return std::chrono::seconds(secondsLeft) + CheckDelay;
}

MinuteClock::Minute MinuteClock::minuteOf(const LocalTime& time) {
    return {time.year, time.month, time.day, time.hour, time.minute};
}

} // namespace lullmark
