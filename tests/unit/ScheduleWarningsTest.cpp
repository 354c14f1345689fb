// Which entries a warning names, what it says, and the record that keeps one warning per entry
// and minute and the entries the user declined.

#include "schedule/ScheduleWarnings.h"
#include "schedule/WallMinutes.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

// A reading of the clock on Monday 14 December 2026, in UTC.
LocalTime at(int hour, int minute, int second = 0) {
    LocalTime time = atWallMinute(wallMinute({2026, 12, 14, hour, minute, 0, 2, 0}));
    time.second = second;
    time.epochSeconds = wallMinute(time) * 60 + second;
    return time;
}

LocalTime nearlyNine(int second = 10) {
    return at(20, 59, second);
}

class ScheduleWarningsTest : public ::testing::Test {
protected:
    testing::TempFolder dir;
    testing::NativeFileStore files;
    WarnedRecord record{files, dir.path()};
};

struct DueCase {
    const char* line;
    bool warned;
};

class WarningDueTable : public ScheduleWarningsTest,
                        public ::testing::WithParamInterface<DueCase> {};

TEST_P(WarningDueTable, NamesTheEntriesThatEndSomeonesWorkInTheComingMinute) {
    const auto warning = warningDue({GetParam().line}, nearlyNine(), 1, record);
    EXPECT_EQ(warning.has_value(), GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WarningDueTable,
    ::testing::Values(DueCase{"9:00 PM-Reboot-Repeat YES-Every Day", true},
                      DueCase{"9:00 PM-Force ShutDown-Repeat NO-Monday", true},
                      DueCase{"9:00 PM-logoff-Repeat YES-2", true},
                      DueCase{"9:00 PM-LockWorkStation-Repeat YES-Every Day", false},
                      DueCase{"9:01 PM-Reboot-Repeat YES-Every Day", false},
                      DueCase{"8:59 PM-Reboot-Repeat YES-Every Day", false},
                      DueCase{"9:00 PM-Reboot-Repeat YES-Tuesday", false},
                      DueCase{"9:00 AM-Reboot-Repeat YES-Every Day", false},
                      DueCase{"9:00 PM-Hibernate-Repeat YES-Every Day", false},
                      DueCase{"9:00 PM-Reboot-Repeat YES", false}, DueCase{"", false}));

TEST_F(ScheduleWarningsTest, TheLeadChoosesTheMinute) {
    const std::vector<std::string> lines{"9:05 PM-Reboot-Repeat YES-Every Day"};
    EXPECT_FALSE(warningDue(lines, nearlyNine(), 1, record));
    const auto warning = warningDue(lines, nearlyNine(), 6, record);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->minute.hour, 21);
    EXPECT_EQ(warning->minute.minute, 5);
}

TEST_F(ScheduleWarningsTest, OneWarningNamesEveryEntryOfTheMinuteOnce) {
    const std::vector<std::string> lines{
        "9:00 PM-Force Reboot-Repeat YES-Every Day", "9:00 PM-LockWorkStation-Repeat YES-Every Day",
        "9:00 PM-LogOff-Repeat NO-Every Day", "9:00 PM-Force Reboot-Repeat NO-Monday"};
    const auto warning = warningDue(lines, nearlyNine(), 1, record);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->entries, (std::vector<std::string>{lines[0], lines[2], lines[3]}));
    EXPECT_EQ(warningText(*warning),
              "Lullmark will reboot this computer at 9:00 PM. Programs will be closed without "
              "asking.\r\nLullmark will log you off at 9:00 PM.");

    ASSERT_FALSE(record.markWarned(warning->minute, warning->entries));
    EXPECT_FALSE(warningDue(lines, nearlyNine(50), 1, record)) << "warned once";
}

// Either program reads what the other wrote; a new minute starts afresh.
TEST_F(ScheduleWarningsTest, TheRecordKeepsWarnedAndDeclinedEntriesOfOneMinute) {
    const LocalTime nine = at(21, 0);
    ASSERT_FALSE(record.markWarned(nine, {"a", "b"}));
    ASSERT_FALSE(record.markDeclined(nine, {"b"}));
    WarnedRecord other{files, dir.path()};
    other.reload();
    EXPECT_TRUE(other.warned(nine, "a"));
    EXPECT_FALSE(other.declined(nine, "a"));
    EXPECT_TRUE(other.declined(nine, "b"));
    EXPECT_FALSE(other.warned(nearlyNine(), "a")) << "another minute";
    const std::string bytes = testing::fileBytes(record.path());
    EXPECT_EQ(bytes.substr(0, 23), "2026-12-14 21:00 +0000\n");
    EXPECT_EQ(bytes.substr(bytes.find('\n')), "\nwarned a\ndeclined b\n");

    const LocalTime next = at(21, 1);
    ASSERT_FALSE(other.markWarned(next, {"c"}));
    record.reload();
    EXPECT_FALSE(record.declined(nine, "b")) << "only the last minute is kept";
    EXPECT_TRUE(record.warned(next, "c"));
}

TEST_F(ScheduleWarningsTest, ARecordThatDoesNotReadWholeIsLeftAside) {
    const LocalTime nine = at(21, 0);
    ASSERT_FALSE(record.markWarned(nine, {"a"}));
    for (const char* bytes : {"", "garbage\n", "2026-12-14 21:00 +0000\nwarned a",
                              "2026-12-14 21:00 +0000\nsomething else\n"}) {
        ASSERT_TRUE(testing::writeFileBytes(record.path(), bytes));
        record.reload();
        EXPECT_TRUE(record.warned(nine, "a")) << bytes;
    }
}

} // namespace
} // namespace lullmark
