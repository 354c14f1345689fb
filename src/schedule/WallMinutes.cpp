/*
 * Turns local times into a running count of wall minutes and back, and works out which minutes a
 * check has to serve. The count rests on a pair of calendar conversions that are each other's
 * inverse. MinutesToServe remembers the minute, UTC offset and epoch time of its last take() and
 * compares the next one with them to find minutes that a forward change of the offset skipped.
 */
#include "schedule/WallMinutes.h"

#include <algorithm>

namespace lullmark {
namespace {

// Days from 1 January 1970 in the proleptic Gregorian calendar, counting years from March so
// that the leap day falls at the end of each.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives era -1,
    // not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction yields the days before a month counted from March: 31 for April (1), 61 for May
    // (2).
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and gives year 399; undivided by this correction it would give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Rounds down for a positive divisor: minute -1 falls on day -1, not on day 0.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

std::int64_t wallMinute(const LocalTime& time) {
    return daysFromCivil(time.year, time.month, time.day) * 1440 + time.hour * 60 + time.minute;
}

int utcOffsetMinutes(const LocalTime& time) {
    const std::int64_t wallSeconds = wallMinute(time) * 60 + time.second;
    // Adding 30 before rounding down gives the nearest minute, so a difference of 3599 seconds
    // still reads as 60.
    return static_cast<int>(floorDivide(wallSeconds - time.epochSeconds + 30, 60));
}

// Leaves epochSeconds to the caller, since a wall minute alone does not tell the UTC offset.
LocalTime atWallMinute(std::int64_t minute) {
    const std::int64_t days = floorDivide(minute, 1440);
    const int ofDay = static_cast<int>(minute - days * 1440);
    const CivilDate date = civilFromDays(days);
    LocalTime time;
    time.year = static_cast<int>(date.year);
    time.month = date.month;
    time.day = date.day;
    time.hour = ofDay / 60;
    time.minute = ofDay % 60;
    time.weekday = static_cast<int>((days % 7 + 11) % 7) + 1; // 1 January 1970 was a Thursday
    return time;
}

std::vector<LocalTime> MinutesToServe::take(const LocalTime& now) {
    const Check check{wallMinute(now), utcOffsetMinutes(now), now.epochSeconds};
    std::vector<LocalTime> minutes;
    if (checked_) {
        // Must come before last_ is overwritten below.
        minutes = skippedBySpringChange(last_, check);
    }
    minutes.push_back(now);
    checked_ = true;
    last_ = check;
    return minutes;
}

bool MinutesToServe::stillTaken(const LocalTime& now) const {
    // The offset tells apart the two passes of an hour repeated in autumn: 02:30 at +120 is not
    // 02:30 at +60.
    return checked_ && wallMinute(now) == last_.minute && utcOffsetMinutes(now) == last_.offset;
}

// Only a change of the UTC offset skips minutes that belong to the schedule, and only when the
// program checked right before it: after a sleep across the change those minutes passed asleep.
std::vector<LocalTime> MinutesToServe::skippedBySpringChange(const Check& before,
                                                             const Check& now) const {
    constexpr std::int64_t ChecksApartAtMostSeconds = 3 * 60;
    const int gained = now.offset - before.offset;
    if (gained <= 0 || gained > CorrectionMinutes ||
        now.epochSeconds - before.epochSeconds > ChecksApartAtMostSeconds) {
        return {};
    }
    std::vector<LocalTime> skipped;
    // From 01:59 at +60 to 03:00 at +120 the gain is 60, and the loop yields 02:00 to 02:59. The
    // first bound keeps out the minute that the previous check took.
    for (std::int64_t minute = std::max(before.minute + 1, now.minute - gained);
         minute < now.minute; ++minute) {
        LocalTime time = atWallMinute(minute);
        time.epochSeconds = now.epochSeconds - (now.minute - minute) * 60; // the offset after it
        skipped.push_back(time);
    }
    return skipped;
}

} // namespace lullmark
