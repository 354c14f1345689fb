#pragma once

#include "platform/Clock.h"

#include <optional>

namespace lullmark {

// The local wall clock. Working out the local date and time is costly and the tick asks for it
// once per schedule entry, so it is worked out once for each second of the clock.
class QtClock : public Clock {
public:
    LocalTime now() override;
    // The local date and time at that second of the wall clock.
    static LocalTime at(std::int64_t epochSeconds);

private:
    std::optional<LocalTime> lastSecond_;
};

} // namespace lullmark
