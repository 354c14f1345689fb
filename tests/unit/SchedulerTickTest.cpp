/*
 * Checks which schedule entries a timer tick acts on, and that each is acted on once in its
 * minute. A table first tests the match of one entry against a clock reading. The other tests then
 * call TimerData_Timer by hand with a clock they set, and compare the requests recorded in
 * power.calls, the boxes shown and the lines left in the schedule. Served and declined entries are
 * recorded in the schedule's folder, so a second SchedulerTick built on new record objects behaves
 * like a program started again.
 */
#include "schedule/SchedulerTick.h"
#include "platform/Diagnostics.h"
#include "unit/DispatchFixture.h"

namespace lullmark {
namespace {

// Days count from Sunday as 1 to Saturday as 7, the same numbers an entry may use in its day
// field.
constexpr int Sunday = 1, Monday = 2, Tuesday = 3, Saturday = 7;

struct DueCase {
    const char* entry;
    int hour;
    int minute;
    int weekday;
    bool due;
};

class IsDueTable : public ::testing::TestWithParam<DueCase> {};

TEST_P(IsDueTable, MatchesDayHourMinuteAndMeridiem) {
    // The date and the epoch seconds stay at their defaults: the match depends on hour, minute and
    // weekday.
    LocalTime now;
    now.hour = GetParam().hour;
    now.minute = GetParam().minute;
    now.weekday = GetParam().weekday;
    EXPECT_EQ(isDue(EntryReader(GetParam().entry), now), GetParam().due);
}

// 12 AM is hour 0 and 12 PM is hour 12. The time has to be written in one exact form, so "09:05",
// "9:5", "pm" and a double space do not match. The day ignores case but must match whole: "Monday
// " and "MondaySunday" fail, and "12" is not taken for day 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsDueTable,
    ::testing::Values(DueCase{"12:00 AM-Reboot-Repeat YES-Every Day", 0, 0, Monday, true},
                      DueCase{"12:00 AM-Reboot-Repeat YES-Every Day", 12, 0, Monday, false},
                      DueCase{"12:00 PM-Reboot-Repeat YES-Every Day", 12, 0, Monday, true},
                      DueCase{"12:00 PM-Reboot-Repeat YES-Every Day", 0, 0, Monday, false},
                      DueCase{"11:59 PM-Reboot-Repeat YES-Every Day", 23, 59, Sunday, true},
                      DueCase{"1:00 PM-Reboot-Repeat YES-Every Day", 13, 0, Sunday, true},
                      DueCase{"1:00 PM-Reboot-Repeat YES-Every Day", 1, 0, Sunday, false},
                      DueCase{"1:00 AM-Reboot-Repeat YES-Every Day", 1, 0, Sunday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Every Day", 21, 5, Sunday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Every Day", 21, 6, Sunday, false},
                      DueCase{"09:05 PM-Reboot-Repeat YES-Every Day", 21, 5, Sunday, false},
                      DueCase{"9:5 PM-Reboot-Repeat YES-Every Day", 21, 5, Sunday, false},
                      DueCase{"9:05 pm-Reboot-Repeat YES-Every Day", 21, 5, Sunday, false},
                      DueCase{"9:05  PM-Reboot-Repeat YES-Every Day", 21, 5, Sunday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Monday", 21, 5, Monday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-MONDAY", 21, 5, Monday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-monday", 21, 5, Monday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-monday", 21, 5, Tuesday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-2", 21, 5, Monday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-every day", 21, 5, Tuesday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Every-Day", 21, 5, Tuesday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Someday", 21, 5, Tuesday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-sUnDaY", 21, 5, Sunday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Saturday", 21, 5, Saturday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-7", 21, 5, Saturday, true},
                      DueCase{"9:05 PM-Reboot-Repeat YES-MondaySunday", 21, 5, Monday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-Monday ", 21, 5, Monday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-12", 21, 5, Sunday, false},
                      DueCase{"9:05 PM-Reboot-Repeat YES-", 21, 5, Tuesday, false},
                      DueCase{"25:05 PM-Reboot-Repeat YES-Every Day", 21, 5, Tuesday, false}));

class SchedulerTickTest : public DispatchFixture {
protected:
    // Tests that do not set the clock run at 21:05 on a Monday.
    SchedulerTickTest() { clock.set(2026, 12, 14, 21, 5, Monday); }

    void add(std::initializer_list<std::string> lines) { addSaved(lines); }

    fakes::Clock clock;
    fakes::MessageBoxes boxes;
    fakes::Launcher launcher;
    ErrorReport report{boxes, launcher};
    // Both records live in the folder of the schedule itself, where the restart tests open them a
    // second time.
    ServedRecord served{files, dir.path()};
    WarnedRecord warned{files, dir.path()};
    // Declared last, since it is built from everything above it and from the base fixture's list,
    // yield and dispatch.
    SchedulerTick tick{list, clock, yield, dispatch, report, boxes, served, warned};
};

TEST_F(SchedulerTickTest, AnEmptyListDoesNothing) {
    tick.TimerData_Timer();
    EXPECT_TRUE(power.calls.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SchedulerTickTest, EveryDueEntryRunsInListOrderOnceInItsMinuteAndRepeatingOnesStay) {
    add({"9:05 PM-LockWorkStation-Repeat YES-Every Day", "9:05 PM-Force LogOff-Repeat YES-2",
         "9:06 PM-Reboot-Repeat YES-Every Day"});
    tick.TimerData_Timer();
    // List order is text order, so "Force LogOff" comes before "LockWorkStation" although it was
    // added second. Each exit request is preceded by asking for the privilege, while a lock needs
    // none. The tests below show a plain log-off as exit 0, a shutdown as exit 1 and a reboot as
    // exit 2.
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 4", "lock"}));
    clock.set(2026, 12, 14, 21, 5, Monday);         // the second tick of the minute
    add({"9:05 PM-ShutDown-Repeat YES-Every Day"}); // added between the two ticks of 21:05
    tick.TimerData_Timer(); // 45 seconds later, the user has unlocked: no second lock
    // What is remembered is the entry together with its minute, not the minute as a whole. The new
    // shutdown still gets its turn, and the other two are passed over.
    EXPECT_EQ(power.calls,
              (std::vector<std::string>{"privilege", "exit 4", "lock", "privilege", "exit 1"}));
    EXPECT_EQ(list.count(), 4);

    clock.set(2026, 12, 21, 21, 5, Monday); // a week later, the same minute of the day
    tick.TimerData_Timer();
    // The three entries of 21:05 add five calls to the earlier five: two for the log-off, one for
    // the lock and two for the shutdown. An entry is held back for the date it was served on, not
    // for that time of every day.
    EXPECT_EQ(power.calls.size(), 10u);
}

// A window started again in the same minute, or after the clock was set back, finds what the
// first one served in the record beside the schedule.
TEST_F(SchedulerTickTest, WhatWasServedIsNotServedAgainAfterARestartOrAClockSetBack) {
    add({"9:05 PM-LockWorkStation-Repeat YES-Every Day", "9:06 PM-Reboot-Repeat YES-Every Day"});
    tick.TimerData_Timer();
    clock.set(2026, 12, 14, 21, 6, Monday);
    tick.TimerData_Timer();
    EXPECT_EQ(power.calls, (std::vector<std::string>{"lock", "privilege", "exit 2"}));

    // New objects on the same folder: what they know of the earlier ticks can come only from the
    // files.
    ServedRecord restartedRecord{files, dir.path()};
    SchedulerTick restarted{list, clock, yield, dispatch, report, boxes, restartedRecord, warned};
    restarted.TimerData_Timer();
    // Serving 21:06 must not have wiped out what is known of 21:05, or the lock would run again
    // here.
    clock.set(2026, 12, 14, 21, 5, Monday); // set back a minute
    restarted.TimerData_Timer();
    EXPECT_EQ(power.calls.size(), 3u);
}

// 1:59 CET, then 3:00 CEST a minute later: what the skipped hour holds runs once, in order.
TEST_F(SchedulerTickTest, TheHourTheSpringChangeSkipsIsServedOnceRightAfterIt) {
    add({"3:00 AM-Reboot-Repeat YES-Every Day", "2:30 AM-LockWorkStation-Repeat YES-Every Day",
         "2:00 AM-Force LogOff-Repeat YES-Every Day", "1:59 AM-ShutDown-Repeat YES-Every Day"});
    clock.set(2026, 3, 29, 1, 59, Sunday);
    // The fake clock is set as if in UTC. Taking off one hour gives CET, and taking off two hours
    // below gives CEST, so 1:59 is 0:59 UTC and 3:00 is 1:00 UTC, one real minute later.
    clock.time.epochSeconds -= 3600;
    tick.TimerData_Timer();
    clock.set(2026, 3, 29, 3, 0, Sunday);
    clock.time.epochSeconds -= 7200;
    tick.TimerData_Timer();
    tick.TimerData_Timer();
    // The shutdown belongs to 1:59. The tick at 3:00 then serves 2:00, 2:30 and 3:00 in that
    // order, and the second tick at 3:00 adds nothing.
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 1", "privilege", "exit 4",
                                                     "lock", "privilege", "exit 2"}));
}

TEST_F(SchedulerTickTest, ARunOnceEntryFollowedByAnotherDueOneRunsBoth) {
    // The two run-once entries sort next to each other. Taking out the first moves the second into
    // its place, so a walk that stepped on regardless would miss it.
    add({"9:05 PM-Reboot-Repeat NO-Every Day", "9:05 PM-ShutDown-Repeat NO-Every Day",
         "9:05 PM-ShutDown-Repeat YES-Every Day", "9:07 PM-Reboot-Repeat NO-Every Day"});
    tick.TimerData_Timer();
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 2", "privilege", "exit 1",
                                                     "privilege", "exit 1"}));
    // The run-once entries that ran are gone, while the one for 21:07 stays because its minute has
    // not come.
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"9:05 PM-ShutDown-Repeat YES-Every Day",
                                                      "9:07 PM-Reboot-Repeat NO-Every Day"}));
    tick.TimerData_Timer();
    EXPECT_EQ(power.calls.size(), 6u) << "nothing runs twice in its minute";
}

// "Not this time" when warned: the minute is served without a request, a run-once entry leaves
// the schedule as if it had run, and a restart in the minute does not act either.
TEST_F(SchedulerTickTest, AnEntryDeclinedWhenWarnedIsServedWithoutARequest) {
    const std::string once = "9:05 PM-Reboot-Repeat NO-Every Day";
    const std::string daily = "9:05 PM-ShutDown-Repeat YES-Every Day";
    const std::string other = "9:05 PM-LogOff-Repeat YES-Every Day";
    add({once, daily, other});
    // Written through the record the tick already holds, for the very minute the clock shows. The
    // log-off is left undeclined to show that one answer does not stop the others.
    ASSERT_FALSE(warned.markDeclined(clock.now(), {once, daily}));
    ::testing::internal::CaptureStderr();
    tick.TimerData_Timer();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 0"})) << "the log-off only";
    EXPECT_EQ(list.lines(), (std::vector<std::string>{other, daily}));
    // The declined run-once entry must be gone from the file as well, or a later start would find
    // it and reboot after all.
    EXPECT_EQ(bytesOnDisk(), other + "\r\n" + daily + "\r\n\r\n");
    EXPECT_NE(told.find("\"" + once + "\" skipped at the user's request"), std::string::npos)
        << told;
    EXPECT_NE(told.find("\"" + daily + "\" skipped at the user's request"), std::string::npos);

    // The second run gets new served and warned records, so neither the skipped entries nor the
    // log-off may depend on memory to stay quiet in this minute.
    ServedRecord restartedRecord{files, dir.path()};
    WarnedRecord restartedWarnings{files, dir.path()};
    SchedulerTick restarted{list,   clock, yield,           dispatch,
                            report, boxes, restartedRecord, restartedWarnings};
    restarted.TimerData_Timer();
    EXPECT_EQ(power.calls.size(), 2u);
    // The refusal holds for its own minute. On Tuesday the log-off and the shutdown add four
    // calls, and the run-once reboot is no longer in the list.
    clock.set(2026, 12, 15, 21, 5, Tuesday);
    tick.TimerData_Timer();
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 0", "privilege", "exit 0",
                                                     "privilege", "exit 1"}))
        << "the next day the repeating entries act again";
}

TEST_F(SchedulerTickTest, AnEntryWithoutADayIsReportedOnceWhateverTheTimeAndTheOthersStillRun) {
    // 3:17 is not the time of the faulty line, which shows that a line without a day is reported
    // without waiting for its minute.
    clock.set(2026, 12, 14, 3, 17, Monday);
    add({"9:05 PM-Reboot-Repeat YES", "3:17 AM-LockWorkStation-Repeat YES-Every Day"});
    boxes.answers = {Answer::No};
    // The first tick reports the line and serves the lock. The second finds the line already
    // reported and the lock already served.
    tick.TimerData_Timer();
    tick.TimerData_Timer();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes.shown[0].title, "");
    EXPECT_EQ(boxes.shown[0].prompt,
              "The schedule entry \"9:05 PM-Reboot-Repeat YES\" has no day field\r\n0\r\n\r\n"
              "If you continue to get this error then please email bugs@lullmark.example, Would "
              "you like to email bugs@lullmark.example now?");
    // The answer was No, so no mail is started.
    EXPECT_TRUE(launcher.urls.empty());
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"});
    EXPECT_EQ(list.count(), 2) << "the line stays in the schedule, as the user wrote it";
}

// The report waits for an answer while ticks go on: they pass the line over.
TEST_F(SchedulerTickTest, TicksWhileTheReportIsOpenDoNotReportTheLineAgain) {
    add({"9:05 PM-Reboot-Repeat YES"});
    int nested = 0;
    // A real box keeps handling timer events while it is open, which the hook imitates by running
    // a tick from inside. The line must therefore be marked as reported before the box opens. The
    // counter lets only the first box start a tick, so a failure cannot recurse without end.
    boxes.onShow = [&] {
        if (nested++ == 0) {
            tick.TimerData_Timer();
        }
    };
    tick.TimerData_Timer();
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// A NUL byte would end the text of a box: the report shows it escaped, and the rest after it.
TEST_F(SchedulerTickTest, TheReportNamesAWholeEntryThatHoldsANulByte) {
    // The length is given because a plain literal would end at the NUL: 10 characters before it,
    // the NUL itself and 15 after it make 26.
    const std::string entry("9:05 PM-Re\0boot-Repeat YES", 26);
    list.add(entry);
    boxes.answers = {Answer::Yes};
    tick.TimerData_Timer();
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string named =
        "The schedule entry \"9:05 PM-Re\\x00boot-Repeat YES\" has no day field\r\n";
    EXPECT_EQ(boxes.shown[0].prompt.substr(0, named.size()), named);
    ASSERT_EQ(launcher.urls.size(), 1u);
    // In the mail link the backslash of the escape is itself encoded, as %5C, and the text after
    // the NUL is still there.
    EXPECT_NE(launcher.urls[0].find("Re%5Cx00boot-Repeat%20YES%22%20has%20no%20day%20field"),
              std::string::npos);
}

TEST_F(SchedulerTickTest, AMissingMeridiemFailsOnlyAtItsMinuteAndYesMailsTheReport) {
    // Without AM or PM the line could mean either half of the day, so it is reported at 9:05 and
    // at 21:05. The 1:00 AM entry is not due in either round and must stay quiet.
    add({"1:00 AM-Reboot-Repeat YES-Every Day", "9:05-Reboot-Repeat YES-Every Day"});
    for (const int hour : {9, 21}) {
        SCOPED_TRACE(hour);
        // A tick that has reported a line does not report it again, so the second round needs a
        // new one.
        SchedulerTick fresh{list,   clock, yield,  dispatch,
                            report, boxes, served, warned}; // a new run
        // One minute earlier the same line causes no report: unlike a missing day, this fault
        // matters only when the line might be due.
        clock.set(2026, 12, 14, hour, 4, Monday);
        fresh.TimerData_Timer();
        EXPECT_TRUE(boxes.shown.empty());

        clock.set(2026, 12, 14, hour, 5, Monday);
        boxes.answers = {Answer::Yes};
        launcher.urls.clear();
        fresh.TimerData_Timer();
        ASSERT_EQ(launcher.urls.size(), 1u);
        EXPECT_EQ(launcher.urls[0],
                  "mailto:bugs@lullmark.example?subject=Lullmark%20Error&Body=Error%20Code%3A%209"
                  "%0D%0A%20Error%20Description%3A%200%20-%20The%20schedule%20entry%20%229%3A05-"
                  "Reboot-Repeat%20YES-Every%20Day%22%20has%20no%20AM%2FPM%20in%20its%20time");
        // The boxes are shared by both rounds, and the next round begins by expecting none.
        boxes.shown.clear();
    }
}

TEST_F(SchedulerTickTest, ARunOnceEntryThatCannotBeSavedAwayIsToldOnceAndNotCarriedOut) {
    blockSaving();
    // Put straight into the list, since saving has been blocked.
    list.add("9:05 PM-Reboot-Repeat NO-Every Day");
    list.add("9:05 PM-LockWorkStation-Repeat YES-Every Day");
    tick.TimerData_Timer();
    tick.TimerData_Timer();
    // A run-once entry is taken out of the saved schedule before it is acted on. Were it carried
    // out while still in the file, the next start could reboot again. The repeating lock needs no
    // such save and goes ahead.
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"});
    // The removal is undone when it cannot be saved, so the entry is still in the list. The second
    // tick leaves it alone and does not tell of it again.
    EXPECT_EQ(list.count(), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string told = "The schedule could not be saved to " + file.path() + "\r\n";
    EXPECT_EQ(boxes.shown[0].prompt.substr(0, told.size()), told);
    EXPECT_NE(boxes.shown[0].prompt.find("\"9:05 PM-Reboot-Repeat NO-Every Day\" runs only once "
                                         "and could not be taken out of the schedule, so it was "
                                         "not carried out"),
              std::string::npos)
        << boxes.shown[0].prompt;
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::Ok);
}

// A box waits for an answer, perhaps for hours: every request of the minute comes before it,
// and it holds nothing up.
TEST_F(SchedulerTickTest, EveryRequestOfTheMinuteComesBeforeAnyBoxOfTheTick) {
    blockSaving();
    add({"9:05 PM-Reboot-Repeat NO-Every Day", "9:05 PM-Every", "9:05 PM-Lock",
         "9:05 PM-LockWorkStation-Repeat YES-Every Day"});
    std::vector<std::vector<std::string>> requestsAtEachBox;
    // Copies the requests made so far each time a box opens, so the comparison shows what had
    // already happened at that moment and not at the end of the tick.
    boxes.onShow = [&] { requestsAtEachBox.push_back(power.calls); };
    tick.TimerData_Timer();
    // The two malformed lines share one box, and the run-once entry that could not be removed has
    // its own.
    ASSERT_EQ(requestsAtEachBox.size(), 2u) << "one report for the bad lines, one for the run-once";
    for (const auto& requests : requestsAtEachBox) {
        EXPECT_EQ(requests, std::vector<std::string>{"lock"});
    }
}

// The wall clock left the tick's minute while it walked the list (a slow disk, a held-up
// event loop): what is left of that minute is not requested late, and is not served later.
TEST_F(SchedulerTickTest, NoRequestIsMadeOnceTheMinuteHasPassed) {
    add({"9:05 PM-LockWorkStation-Repeat YES-Every Day", "9:05 PM-Reboot-Repeat YES-Every Day"});
    std::vector<std::string> told;
    // The view is copied into a string, because the text behind it need not outlast the call.
    setDiagnosticSink([&told](std::string_view line) { told.emplace_back(line); });
    // The first request itself moves the clock on, so the minute changes between the lock and the
    // reboot that follows it in the list.
    power.onRequest = [this] { clock.set(2026, 12, 14, 21, 6, Monday); };
    tick.TimerData_Timer();
    // The sink refers to a local vector and must be taken away before the test ends.
    setDiagnosticSink(nullptr);
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"});
    EXPECT_EQ(told, std::vector<std::string>{"\"9:05 PM-Reboot-Repeat YES-Every Day\" was not "
                                             "requested: its minute passed before its turn came"});
    // Without the hook the clock simply stays at 21:06. The reboot of 21:05 is not caught up on
    // here, in contrast to the hour skipped in spring.
    power.onRequest = nullptr;
    tick.TimerData_Timer();
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"});
}

// Junk read as a schedule: one report for the lot, naming the first three and counting the
// rest, with its offer to mail it.
TEST_F(SchedulerTickTest, ManyBadLinesMakeOneReport) {
    for (int i = 0; i < 28; ++i) {
        list.add("junk " + std::to_string(i));
    }
    tick.TimerData_Timer();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::YesNo);
    const std::string& prompt = boxes.shown[0].prompt;
    // The lines sort as text, so "junk 0" is the first one named.
    EXPECT_EQ(prompt.rfind("The schedule entry \"junk 0\" has no ", 0), 0u) << prompt;
    std::size_t named = 0;
    // Counts how often the opening words occur, going on one character after each find so that the
    // same place is not found twice. Three lines named and 25 counted make up the 28.
    for (auto at = prompt.find("The schedule entry"); at != std::string::npos;
         at = prompt.find("The schedule entry", at + 1)) {
        ++named;
    }
    EXPECT_EQ(named, 3u) << prompt;
    EXPECT_NE(prompt.find("\r\n... and 25 more lines that cannot be read\r\n0\r\n"),
              std::string::npos)
        << prompt;
    EXPECT_NE(prompt.find("Would you like to email"), std::string::npos);
}

// The window's report and the service's log name a bad line's fault in the same words.
TEST_F(SchedulerTickTest, TheReportNamesTheFaultAsTheServiceDoes) {
    for (const char* line : {"junk", "9:05 PM-Reboot", "9:05 PM-Reboot-Repeat YES",
                             "9:05-Reboot-Repeat YES-Every Day"}) {
        // Each line gets its own list, boxes and tick, so the one box shown can only be about that
        // line. The clock stands at 21:05, which the last line needs, as its missing AM or PM
        // shows up only at its minute.
        ScheduleList one;
        one.add(line);
        fakes::MessageBoxes shown;
        ErrorReport reportTo{shown, launcher};
        SchedulerTick ticking{one, clock, yield, dispatch, reportTo, shown, served, warned};
        ticking.TimerData_Timer();
        const auto fault = entryFault(line);
        ASSERT_TRUE(fault.has_value()) << line;
        ASSERT_EQ(shown.shown.size(), 1u) << line;
        // The prompt must begin with exactly the text entryFault gives, up to the line break.
        // Changing the wording in one place alone would fail here.
        EXPECT_EQ(shown.shown[0].prompt.rfind(*fault + "\r\n", 0), 0u)
            << line << ": " << shown.shown[0].prompt;
    }
}

TEST_F(SchedulerTickTest, TheWalkReadsTheCountAfreshWhenTheListShrinks) {
    add({"9:05 PM-Reboot-Repeat YES-Every Day", "9:05 PM-ShutDown-Repeat YES-Every Day"});
    // Set after the entries are in, so that the hook acts during the tick. At the second yield it
    // removes the shutdown at index 1. A walk that had stored the count of 2 beforehand would
    // still try to read that index, now past the end of the list.
    yield.onYield = [this] {
        if (list.count() == 2 && yield.yields == 2) {
            list.removeAt(1); // "Remove It" clicked while the tick yields
        }
    };
    tick.TimerData_Timer();
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 2"}));
}

} // namespace
} // namespace lullmark
