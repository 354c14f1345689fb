#pragma once

#include "platform/Clock.h"
#include "schedule/WallMinutes.h"

#include <chrono>
#include <vector>

namespace lullmark {

// How long after a minute begins its check comes: late enough that the clock already shows the
// new minute, early enough to be "at" it.
inline constexpr std::chrono::milliseconds CheckDelay{250};

// The service's timing: one check a minute, just after the minute begins, timed afresh from the
// wall clock every time, so that a resume from sleep is caught at the next minute.
class MinuteClock {
public:
    explicit MinuteClock(Clock& clock);

    // The local minutes a check now serves: this one, after those a spring change skipped.
    std::vector<LocalTime> minutesToServe();
    // Whether the clock still shows the minute the last minutesToServe was taken in.
    bool stillTaken();
    // How long to wait from now until just after the next minute begins.
    std::chrono::milliseconds untilNextMinute();

private:
    Clock& clock_;
    MinutesToServe minutes_;
};

} // namespace lullmark
