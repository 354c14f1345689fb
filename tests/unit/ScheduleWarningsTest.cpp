// Which entries a warning names, what it says, and the record that keeps one warning per entry
// and minute and the entries the user declined.

#include "schedule/ScheduleWarnings.h"
#include "fakes/Fakes.h"
#include "schedule/WallMinutes.h"
#include "schedule/WarningCheck.h"
#include "support/FileBytes.h"
#include "support/NativeFileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace lullmark {
namespace {

// A reading of the clock on Monday 14 December 2026, in UTC.
LocalTime at(int hour, int minute, int second = 0) {
    // The braces give year, month, day, hour, minute, second, weekday and epoch seconds, with
    // weekday 2 for Monday. Going through a wall minute and back fills the fields the way the code
    // under test does.
    LocalTime time = atWallMinute(wallMinute({2026, 12, 14, hour, minute, 0, 2, 0}));
    time.second = second;
    // Epoch seconds that equal the wall clock's own count mean an offset of zero, which is why the
    // records below say +0000.
    time.epochSeconds = wallMinute(time) * 60 + second;
    return time;
}

// By default 50 seconds before 9:00 PM, so a lead of one minute points at 21:00.
LocalTime nearlyNine(int second = 10) {
    return at(20, 59, second);
}

// The record starts without a file in a new folder. A second WarnedRecord on the same folder plays
// the other program.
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
    // From 20:59 a lead of 1 looks at the entries of 21:00.
    const auto warning = warningDue({GetParam().line}, nearlyNine(), 1, record);
    EXPECT_EQ(warning.has_value(), GetParam().warned);
}

// Locking the workstation closes nothing, so it gets no warning, and neither does an entry one
// minute off, on another day, without a day or with an action such as Hibernate. The action's case
// does not matter ("logoff"), and a day may be given as a number, with 2 for Monday.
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
    // The lead picks one minute and not a span: 20:59 plus 1 is 21:00, where nothing is due, and
    // plus 6 is 21:05, where the entry is.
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
    // The lock is left out, and both reboots are listed so that each can be marked. The text below
    // still mentions the reboot once, as the two would read the same.
    EXPECT_EQ(warning->entries, (std::vector<std::string>{lines[0], lines[2], lines[3]}));
    EXPECT_EQ(warningText(*warning),
              "Lullmark will reboot this computer at 9:00 PM. Programs will be closed without "
              "asking.\r\nLullmark will log you off at 9:00 PM.");

    // The mark gives back something that tests true when it failed, so ASSERT_FALSE means it was
    // kept. Checking again 40 seconds later finds all three entries marked for that minute and has
    // nothing left to name.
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
    // The date, the time, the offset and the newline make 23 characters. The next line compares
    // everything from that newline on, so together the two cover the whole file.
    EXPECT_EQ(bytes.substr(0, 23), "2026-12-14 21:00 +0000\n");
    // Each entry has one line: declining "b" replaced its "warned" with "declined".
    EXPECT_EQ(bytes.substr(bytes.find('\n')), "\nwarned a\ndeclined b\n");

    const LocalTime next = at(21, 1);
    // Marking an entry of 21:01 writes a record for that minute alone, so what was kept for 21:00
    // is gone once the first program reloads.
    ASSERT_FALSE(other.markWarned(next, {"c"}));
    record.reload();
    EXPECT_FALSE(record.declined(nine, "b")) << "only the last minute is kept";
    EXPECT_TRUE(record.warned(next, "c"));
}

// What a program that did not give the warning, such as the one the Windows service starts in the
// console user's session, shows of it: what is still open, until the minute begins.
TEST_F(ScheduleWarningsTest, TheComingWarningIsWhatNobodyDeclinedBeforeItsMinute) {
    const LocalTime nine = at(21, 0);
    EXPECT_FALSE(record.comingWarning(nearlyNine())) << "no record yet";
    ASSERT_FALSE(record.markWarned(nine, {"b", "a"}));
    ASSERT_FALSE(record.markDeclined(nine, {"b"}));
    WarnedRecord other{files, dir.path()};
    other.reload();
    const auto coming = other.comingWarning(nearlyNine());
    ASSERT_TRUE(coming);
    // Compared as wall minutes, since a minute read from the file need not match every field of
    // the original time.
    EXPECT_EQ(wallMinute(coming->minute), wallMinute(nine));
    EXPECT_EQ(coming->entries, std::vector<std::string>{"a"});
    EXPECT_EQ(dialTime(coming->minute), "9:00 PM");
    EXPECT_FALSE(other.comingWarning(at(21, 0, 1))) << "its minute has begun";

    // The minute goes back in exactly as comingWarning gave it. The header must come out
    // unchanged, or the first program would not find its entries under 21:00.
    ASSERT_FALSE(other.markDeclined(coming->minute, coming->entries));
    EXPECT_EQ(testing::fileBytes(record.path()), "2026-12-14 21:00 +0000\ndeclined a\ndeclined b\n")
        << "the minute is written back as it was read";
    record.reload();
    EXPECT_TRUE(record.declined(nine, "a"));
    EXPECT_FALSE(other.comingWarning(nearlyNine())) << "every entry declined";
}

TEST_F(ScheduleWarningsTest, ARecordThatDoesNotReadWholeIsLeftAside) {
    const LocalTime nine = at(21, 0);
    ASSERT_FALSE(record.markWarned(nine, {"a"}));
    // An empty file, no header, a last line without its newline (as a broken-off write would leave
    // it) and an unknown word.
    for (const char* bytes : {"", "garbage\n", "2026-12-14 21:00 +0000\nwarned a",
                              "2026-12-14 21:00 +0000\nsomething else\n"}) {
        ASSERT_TRUE(testing::writeFileBytes(record.path(), bytes));
        record.reload();
        // The file no longer holds a full record, so the answer comes from what was in memory: a
        // reload that fails must not clear it, or the same entry would be warned about twice.
        EXPECT_TRUE(record.warned(nine, "a")) << bytes;
    }
}

// Records each warning shown, and answers it when the test says.
class RecordingWarnings : public Warnings {
public:
    void warn(const std::string& text, std::chrono::seconds shownFor,
              std::function<void()> declined) override {
        // Returns at once, as if the warning were still on screen. The test calls decline later,
        // after moving the clock, and a further warning would replace the stored callback.
        shown.push_back({text, shownFor});
        decline = std::move(declined);
    }
    void tell(const std::string& text) override { told.push_back(text); }

    std::vector<std::pair<std::string, std::chrono::seconds>> shown;
    std::vector<std::string> told;
    std::function<void()> decline;
};

// The two entries are four minutes apart, so the first words of a warning tell which lead was
// used: from 20:59 a lead of 1 reaches the reboot at 21:00, and 5 reaches the shutdown at 21:04.
class WarningCheckTest : public ScheduleWarningsTest {
protected:
    WarningCheckTest() {
        list.add("9:00 PM-Force Reboot-Repeat YES-Every Day");
        list.add("9:04 PM-ShutDown-Repeat NO-Every Day");
        clock.time = at(20, 59, 10);
    }

    ScheduleList list;
    fakes::Clock clock;
    fakes::SettingsStore settings;
    RecordingWarnings warnings;
    // Declared last because it is built from the members above and from the base fixture's record.
    WarningCheck check{list, clock, settings, record, warnings};
};

TEST_F(WarningCheckTest, WarnsOnceUntilTheMinuteHasPassed) {
    check.check();
    check.check();
    ASSERT_EQ(warnings.shown.size(), 1u);
    EXPECT_EQ(warnings.shown[0].first, "Lullmark will reboot this computer at 9:00 PM. Programs "
                                       "will be closed without asking.");
    // 50 seconds to 21:00:00 and 60 more until that minute is over. With no settings stored the
    // lead is one minute.
    EXPECT_EQ(warnings.shown[0].second, std::chrono::seconds(110));
}

// Both settings are given as the text that is stored, so values that are not numbers or booleans
// can be tried as well.
struct LeadCase {
    const char* warn;
    const char* minutes;
    const char* expected; // the warning's first words, or nothing
};

class WarningSettings : public WarningCheckTest, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(WarningSettings, AreReadAtEveryCheck) {
    // The check object already exists at this point, so the values take effect only if they are
    // read during the check.
    settings.write("Runit", "WarnBeforeActing", GetParam().warn);
    settings.write("options", "WarnMinutes", GetParam().minutes);
    check.check();
    if (*GetParam().expected == '\0') {
        EXPECT_TRUE(warnings.shown.empty());
        return;
    }
    ASSERT_EQ(warnings.shown.size(), 1u);
    EXPECT_EQ(warnings.shown[0].first.rfind(GetParam().expected, 0), 0u) << warnings.shown[0].first;
}

// "False" and "0" turn the warning off, and an unreadable switch leaves it on. Leads of "0", "61"
// and "five" fall back to one minute: the reboot at 21:00 is named, which none of them would reach
// if taken as written.
INSTANTIATE_TEST_SUITE_P(Cases, WarningSettings,
                         ::testing::Values(LeadCase{"True", "1", "Lullmark will reboot"},
                                           LeadCase{"False", "1", ""}, LeadCase{"0", "5", ""},
                                           LeadCase{"true", "5", "Lullmark will shut down"},
                                           LeadCase{"True", "0", "Lullmark will reboot"},
                                           LeadCase{"True", "61", "Lullmark will reboot"},
                                           LeadCase{"True", "five", "Lullmark will reboot"},
                                           LeadCase{"nonsense", "1", "Lullmark will reboot"}));

TEST_F(WarningCheckTest, NotThisTimeBeforeTheMinuteDeclinesEveryEntryNamed) {
    check.check();
    ASSERT_TRUE(warnings.decline);
    // The last second before the minute still counts as in time.
    clock.time = at(20, 59, 59);
    warnings.decline();
    // Read through a second record, so the answer has to be on disk, where another program can
    // find it.
    WarnedRecord other{files, dir.path()};
    other.reload();
    EXPECT_TRUE(other.declined(at(21, 0), "9:00 PM-Force Reboot-Repeat YES-Every Day"));
    EXPECT_TRUE(warnings.told.empty());
}

TEST_F(WarningCheckTest, AnAnswerAfterTheMinuteBeganChangesNothingAndSaysSo) {
    check.check();
    ASSERT_TRUE(warnings.decline);
    // The callback looks at the clock when it is called, not when the warning was shown. One
    // second into the minute the entry may already have been acted on, so nothing is recorded and
    // the user is told.
    clock.time = at(21, 0, 1);
    warnings.decline();
    EXPECT_FALSE(record.declined(at(21, 0), "9:00 PM-Force Reboot-Repeat YES-Every Day"));
    EXPECT_EQ(warnings.told, std::vector<std::string>{"The answer came after 9:00 PM had begun, "
                                                      "too late to change what Lullmark does "
                                                      "then."});
}

} // namespace
} // namespace lullmark
