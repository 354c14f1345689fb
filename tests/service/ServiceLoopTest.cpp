// The service's minute checks on a clock the test sets, over a real schedule file.

#include "companion/ServiceLoop.h"
#include "companion/ServiceWarnings.h"
#include "fakes/Fakes.h"
#include "platform/qt/QtFileStore.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <sstream>

namespace lullmark {
namespace {

// A wall clock that the test sets and moves, whole seconds at a time.
class SettableClock : public Clock {
public:
    LocalTime now() override {
        // gmtime_r rather than localtime_r keeps the fields the same whatever time zone the
        // machine running the tests has.
        std::tm parts{};
        gmtime_r(&seconds, &parts);
        LocalTime time;
        time.year = parts.tm_year + 1900;
        time.month = parts.tm_mon + 1;
        time.day = parts.tm_mday;
        time.hour = parts.tm_hour;
        time.minute = parts.tm_min;
        time.second = parts.tm_sec;
        // tm_wday counts from Sunday as 0, so weekday runs from 1 for Sunday to 7 for Saturday;
        // the Wednesday used here is 4.
        time.weekday = parts.tm_wday + 1;
        time.epochSeconds = seconds;
        return time;
    }
    // Wednesday 16 December 2026 at this time of day.
    void setTimeOfDay(int hour, int minute, int second) {
        // 1797379200 is midnight UTC at the start of that day. 10:05:10 adds 36000 + 300 + 10 =
        // 36310 seconds.
        seconds = 1797379200 + hour * 3600 + minute * 60 + second;
    }

    std::time_t seconds = 0;
};

// Keeps the last wait asked for and never fires by itself; the tests call onAlarm() when they want
// the alarm to go off. The value stays -1 until something arms it.
class RecordingAlarm : public Alarm {
public:
    void arm(std::chrono::milliseconds wait) override { armed = wait; }
    std::chrono::milliseconds armed{-1};
};

class SettableGate : public WindowGate {
public:
    // Windows can be held off only while none is running. The result and `held` are the same, so a
    // test can look at `held` in the middle of a check.
    bool holdOffWindows() override {
        held = !running;
        return held;
    }
    void letWindowsIn() override { held = false; }

    bool running = false;
    bool held = false;
};

class SettableStop : public StopRequest {
public:
    bool requested() const override { return stopped; }
    bool stopped = false;
};

// Builds the real loop, schedule file and records in a temporary directory, with fakes for clock,
// alarm, window gate and power. Members are made in the order of their declaration, so each must
// stay below the ones its constructor is given.
class ServiceLoopTest : public ::testing::Test {
protected:
    // The body runs after every member is made, so the loop is built while the clock still reads
    // 0. The time is in place before any test calls start().
    ServiceLoopTest() { clock.setTimeOfDay(10, 5, 10); }

    void writeSchedule(const std::string& bytes) {
        ASSERT_TRUE(testing::writeFileBytes(dir.filePath(QStringLiteral("rebootdata.qv")), bytes));
    }
    std::string bytesOnDisk() const {
        return testing::fileBytes(dir.filePath(QStringLiteral("rebootdata.qv")));
    }
    // The alarm goes off after `elapsed`, while the wall clock also moved by `clockMoved`.
    void alarmAfter(std::chrono::milliseconds elapsed, std::time_t clockMoved = 0) {
        // Only whole seconds move the clock: a wait of 50250 ms from 10:05:10 adds 50 and gives
        // 10:06:00, not a quarter second later. `clockMoved` comes on top and may be negative, as
        // when someone sets the clock back.
        clock.seconds += static_cast<std::time_t>(elapsed.count() / 1000) + clockMoved;
        loop.onAlarm();
        EXPECT_FALSE(window.held) << "windows are let in again after each check";
    }
    void alarmOnTime() { alarmAfter(alarm.armed); }
    std::vector<std::string> dueLines() const {
        std::vector<std::string> due;
        std::istringstream lines(logText.str());
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 matches at the start of the line only. The prefix is 27
            // characters long, so what is kept begins with the entry's time.
            if (line.rfind("lullmark-service: due now: ", 0) == 0) {
                due.push_back(line.substr(27));
            }
        }
        return due;
    }
    std::vector<std::string> requests() const {
        std::vector<std::string> made;
        for (const auto& call : power.calls) {
            // The fake power system also records "privilege" among its calls. Leaving it out lets
            // the tests compare just the actions, in the order they were requested.
            if (call != "privilege") {
                made.push_back(call);
            }
        }
        return made;
    }

    QTemporaryDir dir;
    SettableClock clock;
    RecordingAlarm alarm;
    SettableGate window;
    std::ostringstream logText;
    ServiceLog log{logText, false};
    fakes::EventYield yield;
    fakes::SettingsStore settings;
    fakes::PowerSystem power;
    QtFileStore files;
    ScheduleList list;
    ScheduleFile file{files, yield, dir.path().toStdString()};
    ScheduledDispatch dispatch{list, file, settings, power};
    ScheduleSource source{file, log};
    ServedRecord served{files, dir.path().toStdString()};
    WarnedRecord warned{files, dir.path().toStdString()};
    // Each warning shown, and its "Not this time".
    std::vector<std::string> shown;
    // Holds the callback of the latest warning only, as each new warning replaces it; it is empty
    // until the first one is shown.
    std::function<void()> decline;
    ServiceWarnings warnings{
        log, [this](const std::string& text, std::chrono::seconds, std::function<void()> declined) {
            shown.push_back(text);
            decline = std::move(declined);
            return std::nullopt;
        }};
    WarningCheck warningCheck{list, clock, settings, warned, warnings};
    MinuteClock minutes{clock};
    SettableStop stop;
    ServiceLoop loop{minutes, alarm,  window,       source, list, dispatch,
                     served,  warned, warningCheck, log,    stop};
};

// Just after 10:05 begins the service warns of 10:06; "Not this time" then means no request at
// 10:06, and the run-once entry leaves the schedule; the lock was never announced.
TEST_F(ServiceLoopTest, WarnsAMinuteAheadAndADeclinedEntryIsPassedOver) {
    writeSchedule("10:06 AM-Force Reboot-Repeat NO-Every Day\r\n"
                  "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    clock.setTimeOfDay(10, 5, 0);
    loop.start();
    ASSERT_EQ(shown, std::vector<std::string>{"Lullmark will reboot this computer at 10:06 AM. "
                                              "Programs will be closed without asking."});
    // Calling an empty std::function throws, so the test ends here if no warning handed over its
    // callback.
    ASSERT_TRUE(decline);
    clock.seconds += 20;
    decline();
    // The time is set outright and onAlarm() called directly, because the 20 seconds before the
    // answer have already used up part of the armed wait.
    clock.setTimeOfDay(10, 6, 0);
    loop.onAlarm();
    EXPECT_EQ(requests(), std::vector<std::string>{"lock"});
    EXPECT_EQ(bytesOnDisk(), "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    EXPECT_NE(logText.str().find("lullmark-service: skipped at the user's request: 10:06 AM-Force "
                                 "Reboot-Repeat NO-Every Day\n"),
              std::string::npos)
        << logText.str();
    EXPECT_EQ(shown.size(), 1u) << "warned once";
}

TEST_F(ServiceLoopTest, ArmsForJustAfterTheNextMinuteBegins) {
    loop.start();
    // From 10:05:10 the next minute is 50 s away, and the loop adds 250 ms so that it wakes after
    // the change of minute, not on its edge. At 10:06:00 the same sum gives 60000 + 250.
    EXPECT_EQ(alarm.armed, std::chrono::milliseconds(50250));
    alarmOnTime();
    EXPECT_EQ(clock.now().minute, 6);
    EXPECT_EQ(alarm.armed, std::chrono::milliseconds(60250));
}

TEST_F(ServiceLoopTest, RunOnceEntryLeavesTheFileBeforeItsRequestAndRunsOnce) {
    // The Monday entry has the right time but the wrong day, since the clock shows a Wednesday. It
    // must cause no request and must stay in the file.
    writeSchedule("10:05 AM-Force ShutDown-Repeat NO-Every Day\r\n"
                  "10:05 AM-Reboot-Repeat YES-Monday\r\n\r\n");
    std::string fileAtRequest;
    // The hook runs inside the request and so sees the file as it is at that moment. The removal
    // has to be on disk by then: a shutdown that came before the save would leave the entry there
    // to run again.
    power.onRequest = [&] {
        fileAtRequest = bytesOnDisk();
        EXPECT_TRUE(window.held) << "a window starting now would read the schedule mid-check";
    };
    loop.start();
    alarmOnTime();
    EXPECT_EQ(requests(), std::vector<std::string>{"exit 5"});
    EXPECT_EQ(fileAtRequest, "10:05 AM-Reboot-Repeat YES-Monday\r\n\r\n");
    EXPECT_EQ(bytesOnDisk(), fileAtRequest);
}

TEST_F(ServiceLoopTest, RepeatingEntryRunsOnceInItsMinuteHoweverOftenTheAlarmComes) {
    writeSchedule("10:05 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    loop.start();
    alarmAfter(std::chrono::seconds(20)); // early, still 10:05
    alarmAfter(std::chrono::seconds(29)); // 10:05:59
    EXPECT_EQ(requests(), std::vector<std::string>{"lock"});
    // At 10:05:59 one second of the minute is left, so this alarm brings the clock to 10:06:00,
    // where the entry is no longer due.
    alarmOnTime();
    EXPECT_EQ(clock.now().minute, 6);
    EXPECT_EQ(requests(), std::vector<std::string>{"lock"});
}

struct ClockCase {
    const char* name;
    std::time_t clockMoved;                 // while waiting for the first alarm
    std::chrono::milliseconds extraWait;    // the first alarm comes this much late
    std::vector<std::string> servedMinutes; // in order, over four alarms
};

class ServiceLoopClock : public ServiceLoopTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ServiceLoopClock, ServesTheMinutesTheWallClockShows) {
    std::string schedule;
    // One repeating entry for each minute from 10:00 to 10:14, so every minute served leaves
    // exactly one "due now" line and a skipped minute shows as a gap.
    for (int minute = 0; minute < 15; ++minute) {
        schedule += "10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
                    " AM-LockWorkStation-Repeat YES-Every Day\r\n";
    }
    writeSchedule(schedule + "\r\n");
    // start() does the first check itself, before the clock is disturbed, which is why each
    // expected list begins with 10:05.
    loop.start(); // 10:05:10
    // The case shapes only this first alarm; the three after it come on time. Set forward, the
    // clock gains 50 + 150 = 200 s and shows 10:08:30.
    alarmAfter(alarm.armed + GetParam().extraWait, GetParam().clockMoved);
    for (int i = 0; i < 3; ++i) {
        alarmOnTime();
    }
    std::vector<std::string> served;
    for (const auto& line : dueLines()) {
        served.push_back(line.substr(0, 5));
    }
    EXPECT_EQ(served, GetParam().servedMinutes);
}

// SetBack has only three minutes for its four alarms: the first comes at 10:04:30, which lies
// before what was served, and the second at 10:05:00, which was served at the start. Only the
// third and fourth bring new minutes, 10:06 and 10:07.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceLoopClock,
    ::testing::Values(ClockCase{"OnTime", 0, {}, {"10:05", "10:06", "10:07", "10:08", "10:09"}},
                      // 10:05:10 -> 10:07:40; the alarm comes at 10:08:30.
                      ClockCase{
                          "SetForward", 150, {}, {"10:05", "10:08", "10:09", "10:10", "10:11"}},
                      // 10:05:10 -> 10:03:40; what the clock shows again was served already.
                      ClockCase{"SetBack", -90, {}, {"10:05", "10:06", "10:07"}},
                      // Asleep from 10:05:10 to 10:07:30: 10:06 is lost.
                      ClockCase{"JumpOverAMinute",
                                0,
                                std::chrono::seconds(90),
                                {"10:05", "10:07", "10:08", "10:09", "10:10"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceLoopTest, MalformedEntryIsLoggedOnceAndSkippedWhileTheOthersRun) {
    writeSchedule("10:05 AM-Reboot-Repeat YES\r\n"
                  "10:05 AM-ShutDown-Repeat YES-Every Day\r\n"
                  "10:06-Reboot-Repeat YES-Every Day\r\n\r\n");
    loop.start();
    // The new text makes the loop read the file again with the same two faulty entries in it, now
    // in other surroundings. Their faults must not be logged a second time.
    writeSchedule("10:05 AM-Reboot-Repeat YES\r\n"
                  "10:06-Reboot-Repeat YES-Every Day\r\n"
                  "10:06 AM-ShutDown-Repeat YES-Every Day\r\n\r\n");
    alarmOnTime();
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(requests(), (std::vector<std::string>{"exit 1", "exit 1"}));
    const std::string text = logText.str();
    for (const char* fault : {"\"10:05 AM-Reboot-Repeat YES\" has no day field; skipped\n",
                              "\"10:06-Reboot-Repeat YES-Every Day\" has no AM/PM in its time; "
                              "skipped\n"}) {
        const auto first = text.find(fault);
        EXPECT_NE(first, std::string::npos) << fault;
        // If the fault was not found at all, first + 1 wraps round to 0 and the search simply runs
        // from the beginning again, so only the check above fails.
        EXPECT_EQ(text.find(fault, first + 1), std::string::npos) << fault;
    }
}

TEST_F(ServiceLoopTest, AnEditOfTheFileIsServedAtTheNextMinute) {
    writeSchedule("9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    loop.start();
    // No reload() is called: the check at 10:06 has to notice the change by itself.
    writeSchedule("10:06 AM-Force Reboot-Repeat YES-Every Day\r\n\r\n");
    alarmOnTime();
    EXPECT_EQ(requests(), std::vector<std::string>{"exit 6"});
}

TEST_F(ServiceLoopTest, WhileAWindowRunsNothingIsDoneAndTheMinuteItLeftIsServedOnceItIsGone) {
    const std::string schedule = "10:05 AM-ShutDown-Repeat NO-Every Day\r\n"
                                 "10:06 AM-ShutDown-Repeat NO-Every Day\r\n\r\n";
    writeSchedule(schedule);
    window.running = true;
    loop.start();
    alarmOnTime();
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(bytesOnDisk(), schedule);
    EXPECT_TRUE(settings.removals.empty());
    EXPECT_EQ(alarm.armed, std::chrono::milliseconds(5000)) << "looks again within the minute";

    window.running = false; // closed at 10:05:17, before it served 10:05
    // The clock went from 10:05:10 to 10:05:15 with the first short wait and now shows 10:05:20.
    // The minute is still 10:05, so its entry runs and the one for 10:06 stays in the file.
    alarmAfter(std::chrono::seconds(5));
    EXPECT_EQ(requests(), std::vector<std::string>{"exit 1"});
    EXPECT_EQ(bytesOnDisk(), "10:06 AM-ShutDown-Repeat NO-Every Day\r\n\r\n");
    const std::string text = logText.str();
    EXPECT_NE(text.find("a Lullmark window is running"), std::string::npos);
    EXPECT_NE(text.find("no Lullmark window is running any more"), std::string::npos);
}

TEST_F(ServiceLoopTest, WhatTheWindowServedInThisMinuteIsNotServedAgain) {
    writeSchedule("10:05 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                  "10:05 AM-ShutDown-Repeat YES-Every Day\r\n\r\n");
    // A second record over the same directory plays the window's part. The mark must be made
    // before start(), which already does the check for 10:05, and it names the whole entry, so the
    // other entry of that minute still runs.
    ServedRecord windowsRecord{files, dir.path().toStdString()};
    ASSERT_FALSE(
        windowsRecord.markServed(clock.now(), "10:05 AM-LockWorkStation-Repeat YES-Every Day"));
    loop.start();
    EXPECT_EQ(requests(), std::vector<std::string>{"exit 1"});
}

TEST_F(ServiceLoopTest, AfterAStopNoFurtherRequestIsMadeAndNothingSaved) {
    const std::string schedule = "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                                 "10:06 AM-ShutDown-Repeat NO-Every Day\r\n\r\n";
    writeSchedule(schedule);
    loop.start();
    // The hook runs during the lock's request, so the loop has to look at the stop again between
    // two entries of one minute. Otherwise the run-once shutdown would be removed and requested.
    power.onRequest = [this] { stop.stopped = true; }; // the signal comes during the request
    alarmOnTime();
    EXPECT_EQ(requests(), std::vector<std::string>{"lock"});
    EXPECT_EQ(bytesOnDisk(), schedule) << "the run-once entry stays for the next start";
}

// The request of the first entry took the clock past the minute (a slow disk, a stopped
// machine): the next entry of that minute is not requested late.
TEST_F(ServiceLoopTest, NoRequestIsMadeOnceTheMinuteHasPassed) {
    writeSchedule("10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                  "10:06 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    loop.start();
    // The lock's request takes the clock from 10:06:00 to 10:07:00, so the time has to be read
    // again before the second entry's turn.
    power.onRequest = [this] { clock.seconds += 60; };
    alarmOnTime();
    EXPECT_EQ(requests(), std::vector<std::string>{"lock"});
    EXPECT_NE(logText.str().find("lullmark-service: not requested, as its minute passed before its "
                                 "turn came: 10:06 AM-Reboot-Repeat YES-Every Day\n"),
              std::string::npos)
        << logText.str();
}

TEST_F(ServiceLoopTest, AReloadReadsTheFileEvenWhenItLooksTheSame) {
    writeSchedule("10:05 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    loop.start();
    loop.reload();
    const std::string text = logText.str();
    EXPECT_NE(text.find("reading the schedule again, as asked"), std::string::npos) << text;
    // start() gives the first "schedule read from" and reload() must give the second, although the
    // file did not change in between.
    const auto first = text.find("schedule read from");
    EXPECT_NE(text.find("schedule read from", first + 1), std::string::npos) << text;
}

// The file can be read but not replaced (read-only to the user): here the dispatch saves to a
// place that cannot be written.
TEST_F(ServiceLoopTest, ARunOnceEntryWhoseRemovalCannotBeSavedIsNotCarriedOutAndLogged) {
    // A regular file stands where the dispatch expects a directory, so nothing can be created
    // below it. Unlike permission bits, this also stops a test run as root.
    ASSERT_TRUE(testing::writeFileBytes(dir.filePath(QStringLiteral("blocked")), "x"));
    ScheduleFile blocked{files, yield, dir.filePath(QStringLiteral("blocked")).toStdString()};
    ScheduledDispatch blockedDispatch{list, blocked, settings, power};
    // Only the dispatch differs from the fixture's loop. The source still reads the real schedule,
    // so the entry is found due while its removal has nowhere to be saved.
    ServiceLoop blockedLoop{minutes, alarm,  window,       source, list, blockedDispatch,
                            served,  warned, warningCheck, log,    stop};
    const std::string schedule = "10:05 AM-Reboot-Repeat NO-Every Day\r\n\r\n";
    writeSchedule(schedule);
    blockedLoop.start();
    // Were the request made without the removal, the entry would still be in the file and would
    // run again the next day, though it is meant to run once.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(bytesOnDisk(), schedule);
    EXPECT_NE(logText.str().find("lullmark-service: not carried out, as it runs only once and "
                                 "could not be taken out of the schedule: 10:05 AM-Reboot-Repeat "
                                 "NO-Every Day\n"),
              std::string::npos)
        << logText.str();
}

// A schedule that is not there is no error that ends the service: the loop keeps its alarm going
// and finds the file at the next minute.
TEST_F(ServiceLoopTest, MissingFileServesNothingUntilItAppears) {
    loop.start();
    EXPECT_TRUE(requests().empty());
    writeSchedule("10:06 AM-LockWorkStation-Repeat NO-Every Day\r\n\r\n");
    alarmOnTime();
    EXPECT_EQ(requests(), std::vector<std::string>{"lock"});
}

} // namespace
} // namespace lullmark
