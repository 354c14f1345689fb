#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <optional>
#include <tuple>

namespace lullmark {

// How long after a minute begins its check comes: late enough that the clock already shows the
// new minute, early enough to be "at" it.
inline constexpr std::chrono::milliseconds CheckDelay{250};

// The service's timing: one check a minute, just after the minute begins, timed afresh from the
// wall clock every time, so that a changed clock or a resume from sleep is caught at the next
// minute. Minutes that pass without a check are lost.
class MinuteClock {
public:
    explicit MinuteClock(Clock& clock);

    // The time to check against, unless this minute was checked already (a wake-up that came
    // early, or twice in one minute); the minute counts as checked from now on.
    std::optional<LocalTime> takeMinute();
    // How long to wait from now until just after the next minute begins.
    std::chrono::milliseconds untilNextMinute();

private:
    using Minute = std::tuple<int, int, int, int, int>;
    static Minute minuteOf(const LocalTime& time);

    Clock& clock_;
    std::optional<Minute> checked_;
};

} // namespace lullmark
