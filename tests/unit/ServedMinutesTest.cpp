// Which minutes a check serves, and the record of what was served, around clock changes.

#include "schedule/ServedRecord.h"
#include "schedule/WallMinutes.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lullmark {
namespace {

// A reading of the local clock: the wall time and the UTC offset it has then (minutes).
LocalTime at(int year, int month, int day, int hour, int minute, int offset = 60, int second = 0) {
    LocalTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    // Wall time less the offset gives UTC: 6:01 at offset 60 becomes 05:01 UTC. Two readings with
    // the same wall time but different offsets therefore get different epochSeconds, which the
    // clock change cases rely on. The date, hour and minute must be set first, since wallMinute
    // reads them.
    time.epochSeconds = wallMinute(time) * 60 + second - offset * 60;
    time.weekday = atWallMinute(wallMinute(time)).weekday;
    return time;
}

std::string hhmm(const LocalTime& time) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}

struct DateCase {
    int year, month, day, weekday;
};

// The dates sit where day counting tends to slip: 2000 has a 29 February, 2100 has none, and
// 1969-12-31 lies before the epoch. Weekdays run from 1 for Sunday, so Thursday 1970-01-01 is 5.
TEST(WallMinutes, CountsDaysAcrossLeapYearsAndGivesTheWeekday) {
    for (const auto& [year, month, day, weekday] :
         {DateCase{1970, 1, 1, 5}, DateCase{2000, 2, 29, 3}, DateCase{2000, 3, 1, 4},
          DateCase{2026, 12, 16, 4}, DateCase{2026, 12, 20, 1}, DateCase{2028, 2, 29, 3},
          DateCase{2100, 3, 1, 2}, DateCase{1969, 12, 31, 4}}) {
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" +
                     std::to_string(day));
        const LocalTime time = at(year, month, day, 23, 59);
        const LocalTime back = atWallMinute(wallMinute(time));
        EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute),
                  std::tie(year, month, day, time.hour, time.minute));
        EXPECT_EQ(back.weekday, weekday);
        // One minute past 23:59 must land on the next midnight, 1440 minutes after the day's own,
        // also over month and year ends.
        EXPECT_EQ(wallMinute(at(year, month, day, 0, 0)) + 1440,
                  wallMinute(atWallMinute(wallMinute(time) + 1)));
    }
    // The offset is worked out from wall time and epoch seconds, so the 59 spare seconds must not
    // shift it by a minute.
    EXPECT_EQ(utcOffsetMinutes(at(2026, 10, 25, 2, 30, 120, 59)), 120);
    EXPECT_EQ(utcOffsetMinutes(at(2026, 12, 16, 6, 0, -300)), -300);
}

// Two successive checks of the clock, and the minutes the second one must serve, in order.
struct StepCase {
    const char* name;
    LocalTime before;
    LocalTime now;
    std::vector<std::string> served;
};

class MinutesToServeTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(MinutesToServeTable, FollowsTheWallClockAsCronDoes) {
    MinutesToServe minutes;
    // take remembers the reading it is given, so this call sets the starting point that the next
    // one is compared with.
    ASSERT_EQ(minutes.take(GetParam().before).size(), 1u) << "a first check serves its minute";
    std::vector<std::string> served;
    for (const LocalTime& minute : minutes.take(GetParam().now)) {
        served.push_back(hhmm(minute));
    }
    EXPECT_EQ(served, GetParam().served);
}

// The 61 minutes due after the spring change: 02:00 to 02:59, which no clock showed, then 03:00
// itself. The offset given to at plays no part, because hhmm prints only hour and minute.
std::vector<std::string> springHour() {
    std::vector<std::string> minutes;
    for (int minute = 0; minute < 60; ++minute) {
        minutes.push_back(hhmm(at(2026, 3, 29, 2, minute)));
    }
    minutes.push_back("03:00");
    return minutes;
}

// What matters is how far the wall clock moved against the time that really passed. From 1:59 CET
// to 3:00 CEST is 00:59 to 01:00 UTC, one minute for 61 on the wall, so the skipped hour is
// served. The time zone case moves the wall 301 minutes in one, too far for a clock change, and
// only the current minute is served. A second look within the same minute returns that minute
// again, so take alone does not prevent serving twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinutesToServeTable,
    ::testing::Values(
        StepCase{"NextMinute", at(2026, 12, 16, 6, 0), at(2026, 12, 16, 6, 1), {"06:01"}},
        StepCase{"SameMinute", at(2026, 12, 16, 6, 0), at(2026, 12, 16, 6, 0, 60, 45), {"06:00"}},
        StepCase{"SetForwardByHand", at(2026, 12, 16, 5, 50), at(2026, 12, 16, 6, 0), {"06:00"}},
        StepCase{"SetBackByHand", at(2026, 12, 16, 6, 2), at(2026, 12, 16, 6, 0), {"06:00"}},
        // 1:59 CET, then a minute later 3:00 CEST: the hour that never was is served at once.
        StepCase{"SpringChange", at(2026, 3, 29, 1, 59, 60), at(2026, 3, 29, 3, 0, 120),
                 springHour()},
        StepCase{"SpringChangeAfterAnEarlierCheck", at(2026, 3, 29, 1, 58, 60, 40),
                 at(2026, 3, 29, 3, 0, 120, 10), springHour()},
        StepCase{
            "AutumnChange", at(2026, 10, 25, 2, 59, 120), at(2026, 10, 25, 2, 0, 60), {"02:00"}},
        // Asleep from 1:30 CET to 4:00 CEST: the minutes passed asleep are lost.
        StepCase{"AsleepOverTheSpringChange",
                 at(2026, 3, 29, 1, 30, 60),
                 at(2026, 3, 29, 4, 0, 120),
                 {"04:00"}},
        // A flight across five time zones is a correction, not a skipped hour.
        StepCase{"TimeZoneChanged",
                 at(2026, 12, 16, 6, 0, 60),
                 at(2026, 12, 16, 11, 1, 360),
                 {"11:01"}}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr const char* Entry = "6:01 AM-LockWorkStation-Repeat YES-Every Day";
constexpr const char* Other = "6:01 AM-ShutDown-Repeat YES-Every Day";

// Members are built in the order declared, so the folder and the file store must stand before the
// record that uses them.
class ServedRecordTest : public ::testing::Test {
protected:
    testing::TempFolder dir;
    testing::NativeFileStore files;
    ServedRecord record{files, dir.path()};
};

struct AskCase {
    const char* name;
    LocalTime minute;
    const char* entry;
    bool served;
};

class ServedRecordTable : public ServedRecordTest, public ::testing::WithParamInterface<AskCase> {};

// Served at 6:01 CET, then asked by another program that read the record.
TEST_P(ServedRecordTable, AMinuteAtOrBeforeTheRecordedOneIsServedUnlessCorrected) {
    // markServed returns true when there is a failed write to tell the user about, so false here
    // means the record went to disk.
    ASSERT_FALSE(record.markServed(at(2026, 12, 16, 6, 1), Entry));
    // A second object on the same folder has no memory of the mark and can know it only through
    // the file.
    ServedRecord reader{files, dir.path()};
    reader.reload();
    EXPECT_EQ(reader.served(GetParam().minute, GetParam().entry), GetParam().served);
}

// Wall minutes are compared, not UTC: 6:01 at offset 0 is an hour later than the recorded 6:01 at
// offset 60, yet counts as the same minute. In the recorded minute only the marked entry is
// served; in earlier minutes even an entry that was never marked is. That holds back to 3:01,
// exactly 180 minutes; 3:00 is 181 minutes back and is taken as a correction.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServedRecordTable,
    ::testing::Values(AskCase{"SameEntrySameMinute", at(2026, 12, 16, 6, 1), Entry, true},
                      AskCase{"OtherEntrySameMinute", at(2026, 12, 16, 6, 1), Other, false},
                      AskCase{"SameMinuteAfterTheAutumnChange", at(2026, 12, 16, 6, 1, 0), Entry,
                              true},
                      AskCase{"ClockSetBack", at(2026, 12, 16, 6, 0), Other, true},
                      AskCase{"SetBackJustUnderACorrection", at(2026, 12, 16, 3, 1), Other, true},
                      AskCase{"SetBackMoreThanThreeHours", at(2026, 12, 16, 3, 0), Entry, false},
                      AskCase{"NextMinute", at(2026, 12, 16, 6, 2), Entry, false},
                      AskCase{"ADayLater", at(2026, 12, 17, 6, 1), Entry, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Marks for the same minute gather under one time line, with Entry first although Other was marked
// first. A mark for a new minute replaces them all. The offset is written as hours and minutes, so
// -330 becomes -0530.
TEST_F(ServedRecordTest, TheFileSaysWhenAndWhatForAReader) {
    ASSERT_FALSE(record.markServed(at(2026, 10, 25, 2, 30, 120), Other));
    ASSERT_FALSE(record.markServed(at(2026, 10, 25, 2, 30, 120), Entry));
    EXPECT_EQ(testing::fileBytes(record.path()),
              std::string("2026-10-25 02:30 +0200\n") + Entry + "\n" + Other + "\n");
    ASSERT_FALSE(record.markServed(at(2026, 12, 16, 9, 5, -330), Entry));
    EXPECT_EQ(testing::fileBytes(record.path()),
              std::string("2026-12-16 09:05 -0530\n") + Entry + "\n");
}

// A damaged record never stops the schedule, and never makes this program forget.
TEST_F(ServedRecordTest, ARecordThatCannotBeReadIsLeftAside) {
    // Each text breaks the format in its own way: nothing at all, no date, no line end, a day that
    // does not exist, hour 24, and a space after the offset.
    for (const char* bytes : {"", "garbage\n", "2026-12-16 06:01 +0100", "2026-02-30 06:01 +0100\n",
                              "2026-12-16 24:01 +0100\nx\n", "2026-12-16 06:01 +0100 \n"}) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(testing::writeFileBytes(record.path(), bytes));
        ServedRecord fresh{files, dir.path()};
        fresh.reload();
        // A reader with no memory of its own takes a damaged file as nothing served.
        EXPECT_FALSE(fresh.served(at(2026, 12, 16, 6, 1), Entry));
        ASSERT_FALSE(record.markServed(at(2026, 12, 16, 6, 1), Entry));
        // The mark above has just written a good file, so it is damaged again before the reload.
        // What record holds in memory must outlive that reload.
        ASSERT_TRUE(testing::writeFileBytes(record.path(), bytes));
        record.reload();
        EXPECT_TRUE(record.served(at(2026, 12, 16, 6, 1), Entry));
    }
}

TEST_F(ServedRecordTest, AWriteThatFailsIsToldOnceAndTheMemoryStillServes) {
    ASSERT_TRUE(std::filesystem::create_directory(record.path())); // nothing can replace it
    EXPECT_TRUE(record.markServed(at(2026, 12, 16, 6, 1), Entry));
    // The second write fails as well, but only the first failure is reported; the entry is still
    // remembered, as the last check shows.
    EXPECT_FALSE(record.markServed(at(2026, 12, 16, 6, 1), Other)) << "told once";
    record.reload();
    EXPECT_TRUE(record.served(at(2026, 12, 16, 6, 1), Entry));
    EXPECT_TRUE(record.served(at(2026, 12, 16, 6, 1), Other));
}

} // namespace
} // namespace lullmark
