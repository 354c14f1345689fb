#pragma once

#include <cstdint>

namespace lullmark {

struct LocalTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int weekday = 1; // Sunday = 1 .. Saturday = 7
    // Whole seconds of the wall clock; only differences are used.
    std::int64_t epochSeconds = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() = 0;
};

} // namespace lullmark
