/*
 * Compares the clock with the system's own time, read just before and just after it, because time
 * moves on while the test runs.
 */
#include "platform/win32/Win32Clock.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace lullmark {
namespace {

TEST(Win32ClockTest, ReadsTheLocalTimeWithSundayAsOne) {
    Win32Clock clock;
    SYSTEMTIME before{};
    LocalTime now;
    SYSTEMTIME after{};
    // Read again if the minute turned between the readings.
    do {
        // When both outer readings show the same minute, the one between them shares its hour and
        // date too, so it can be compared with either.
        GetLocalTime(&before);
        now = clock.now();
        GetLocalTime(&after);
    } while (before.wMinute != after.wMinute);

    EXPECT_EQ(now.year, after.wYear);
    EXPECT_EQ(now.month, after.wMonth);
    EXPECT_EQ(now.day, after.wDay);
    EXPECT_EQ(now.hour, after.wHour);
    EXPECT_EQ(now.minute, after.wMinute);
    const std::chrono::year_month_day date{
        std::chrono::year(now.year), std::chrono::month(now.month), std::chrono::day(now.day)};
    const unsigned sundayIsZero = std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
    // c_encoding counts from Sunday as 0, so one is added: Sunday gives 1 and Saturday 6 + 1 = 7.
    EXPECT_EQ(now.weekday, static_cast<int>(sundayIsZero) + 1);
}

TEST(Win32ClockTest, CountsWholeSecondsOfTheWallClock) {
    Win32Clock clock;
    const std::time_t before = std::time(nullptr);
    const std::int64_t seconds = clock.now().epochSeconds;
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
}

} // namespace
} // namespace lullmark
