#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <vector>

namespace lullmark {

// Minutes of the local wall clock counted as if every day had 24 hours, so that two local times
// differ by what their dials show, whatever daylight saving did in between.
std::int64_t wallMinute(const LocalTime& time);
// How far the local clock is ahead of UTC at that time, in minutes.
int utcOffsetMinutes(const LocalTime& time);
// The local time at the start of that wall minute, with its weekday.
LocalTime atWallMinute(std::int64_t minute);

// Changes of the local clock larger than this are corrections: the new time is simply used.
inline constexpr int CorrectionMinutes = 3 * 60;

// Which local minutes a check serves, from the previous check of the same program. Normally the
// minute of the check alone. When the spring change of daylight saving skipped local minutes
// since the previous check, those come first, each once, as cron runs them. Minutes that a
// clock set forward by hand or a sleep jumped over stay lost.
class MinutesToServe {
public:
    std::vector<LocalTime> take(const LocalTime& now);
    // Whether the wall clock still shows the minute of the last take: a request for it made any
    // later would come at a time nobody chose.
    bool stillTaken(const LocalTime& now) const;

private:
    struct Check {
        std::int64_t minute;
        int offset;
        std::int64_t epochSeconds;
    };
    std::vector<LocalTime> skippedBySpringChange(const Check& before, const Check& now) const;

    bool checked_ = false;
    Check last_{};
};

} // namespace lullmark
