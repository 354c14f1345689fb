// The built window and service, each printing its power requests, on a clock that libfaketime
// moves: an entry acts once in its minute across restarts, the hand-over between window and
// service, a clock that is set, and daylight saving.

#include "companion/WindowLock.h"
#include "service/ProgramCopy.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace lullmark {
namespace {

using testing::ProgramCopy;
using testing::RunningProgram;

// Sets the wall clock to what it shows: a change of nothing, which the system still reports to
// every program that watches for a set clock. Needs the right to set the clock.
bool setClockToItself() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ::clock_settime(CLOCK_REALTIME, &now) == 0;
}

class ServedOnceTest : public ::testing::Test {
protected:
    // The programs' clock: a fixed distance from the real one ("+120"), a start time with a pace
    // ("@2026-03-29 01:58:30 x60"), or what `clockFile` says, which moves a running program's
    // clock when it changes.
    QProcessEnvironment environment(const QString& faketime = {}) const {
        QProcessEnvironment environment = copy.environment();
        environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LULLMARK_FAKETIME));
        // The sanitizer's runtime need not come first when libfaketime is preloaded.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":verify_asan_link_order=0"));
        if (faketime.isEmpty()) {
            environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), clockFile());
            environment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
            // Timers keep the real pace, as they do when a clock is set by hand.
            environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        } else {
            environment.insert(QStringLiteral("FAKETIME"), faketime);
        }
        return environment;
    }
    QString clockFile() const { return copy.home.filePath(QStringLiteral("clock")); }
    // Moves the clock of the programs that read `clockFile` to this time of 16 December 2026,
    // replacing the file whole: the programs read it at every look at the clock. Right after the
    // move a program may read a second less, so the times chosen lie well inside their minute.
    void setClockFile(const char* timeOfDay) {
        const QString next = clockFile() + QStringLiteral(".next");
        ASSERT_TRUE(testing::writeFileBytes(next, std::string("@2026-12-16 ") + timeOfDay + "\n"));
        ASSERT_EQ(
            std::rename(next.toLocal8Bit().constData(), clockFile().toLocal8Bit().constData()), 0);
    }
    void writeSchedule(const std::string& bytes) {
        ASSERT_TRUE(testing::writeFileBytes(copy.schedulePath(), bytes));
    }
    std::unique_ptr<RunningProgram> start(const char* name, const QProcessEnvironment& env) {
        auto program = std::make_unique<RunningProgram>(copy.program(name), env);
        if (QByteArray(name) == "lullmark-service") {
            EXPECT_TRUE(program->waitForLog(QStringLiteral("schedule read from")))
                << program->log().toStdString();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([this] { return windowRunning(); }, 15000));
        }
        return program;
    }
    bool windowRunning() const {
        WindowLockGate gate(copy.folder.filePath(QStringLiteral("lullmark-window.lock")));
        return !gate.holdOffWindows();
    }
    // The requests a program printed so far.
    static QStringList requests(RunningProgram& program) {
        QStringList lines = program.printedLines();
        for (QString& line : lines) {
            line.remove(QStringLiteral("power request: "));
        }
        return lines;
    }
    static QStringList requestsOnce(RunningProgram& program, int count, int timeoutMs = 10000) {
        (void)QTest::qWaitFor([&] { return requests(program).size() >= count; }, timeoutMs);
        return requests(program);
    }

    ProgramCopy copy;
};

// A restart of the service (systemctl restart, a restart after a failure, a boot within the
// minute) finds what it served in the record beside the schedule.
TEST_F(ServedOnceTest, AServiceStartedAgainInTheSameMinuteDoesNotServeItAgain) {
    writeSchedule("10:06 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    setClockFile("10:05:58");
    auto first = start("lullmark-service", environment());
    ASSERT_EQ(requestsOnce(*first, 1), QStringList{QStringLiteral("Reboot")});
    first->process.terminate();
    ASSERT_TRUE(first->process.waitForFinished(10000));

    setClockFile("10:06:20");
    auto second = start("lullmark-service", environment());
    QTest::qWait(2000);
    EXPECT_EQ(requests(*second), QStringList{});
}

// Both programs on one clock, a few seconds before a minute begins.
class HandOverTest : public ServedOnceTest {
protected:
    HandOverTest() {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Never behind the real clock: a start in a minute's last seconds waits for the next.
        const qint64 ahead = (120 - now % 60 - secondsBefore) % 60;
        minute = QDateTime::fromSecsSinceEpoch(now + ahead + secondsBefore, QTimeZone::utc());
        shared = environment(QStringLiteral("+%1").arg(ahead));
    }
    // The entry for the minute `later` minutes after the one about to begin.
    std::string entry(int later, const char* action) const {
        return minute.addSecs(60 * later).toString(QStringLiteral("h:mm AP")).toStdString() + "-" +
               action + "-Repeat YES-Every Day\r\n";
    }

    static constexpr int secondsBefore = 3;
    QDateTime minute;
    QProcessEnvironment shared;
};

// The service served the minute as it began; a window started a second later checks 45 seconds
// after it starts and serves only what the service had not.
TEST_F(HandOverTest, AWindowStartedInAMinuteTheServiceServedServesOnlyWhatItHadNot) {
    writeSchedule(entry(0, "LockWorkStation") + "\r\n");
    auto service = start("lullmark-service", shared);
    ASSERT_EQ(requestsOnce(*service, 1), QStringList{QStringLiteral("LockWorkStation")});
    writeSchedule(entry(0, "LockWorkStation") + entry(0, "Force LogOff") + "\r\n");
    auto window = start("lullmark", shared);
    EXPECT_EQ(requestsOnce(*window, 1, 60000), QStringList{QStringLiteral("LogOff force")});
    EXPECT_EQ(requests(*service), QStringList{QStringLiteral("LockWorkStation")});
}

// The window started before the minute and closed within it, before its first check: the
// service, which left the minute to it, serves it as soon as it is gone.
TEST_F(HandOverTest, AMinuteAWindowHeldWithoutServingIsServedOnceTheWindowIsGone) {
    writeSchedule(entry(0, "LockWorkStation") + "\r\n");
    auto service = start("lullmark-service", shared);
    auto window = start("lullmark", shared);
    ASSERT_TRUE(service->waitForLog(QStringLiteral("a Lullmark window is running")))
        << service->log().toStdString();
    QTest::qWait((secondsBefore + 5) * 1000);
    window->process.kill();
    ASSERT_TRUE(window->process.waitForFinished(10000));
    EXPECT_EQ(requestsOnce(*service, 1), QStringList{QStringLiteral("LockWorkStation")});
    EXPECT_EQ(requests(*window), QStringList{});
}

// A clock set by hand is served at once in the minute it lands in; the minutes it jumps over
// stay lost, and what it shows again after a set back is not served again. The window and the
// service alike.
class ClockSetTest : public ServedOnceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClockSetTest, TheMinuteASetClockLandsInIsServedAtOnceAndNothingTwice) {
    writeSchedule("6:01 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                  "6:02 AM-Reboot-Repeat YES-Every Day\r\n"
                  "6:03 AM-Force LogOff-Repeat YES-Every Day\r\n\r\n");
    setClockFile("06:01:05");
    auto program = start(GetParam(), environment());
    if (!setClockToItself()) {
        GTEST_SKIP() << "setting the clock needs the right to (" << std::strerror(errno) << ")";
    }
    // A window holds its lock a moment before it watches the clock: set it until it served.
    for (int tries = 0; tries < 20 && requests(*program).empty(); ++tries) {
        QTest::qWait(500);
        setClockToItself();
    }
    ASSERT_EQ(requests(*program), QStringList{QStringLiteral("LockWorkStation")});

    setClockFile("06:03:20");
    ASSERT_TRUE(setClockToItself());
    ASSERT_EQ(requestsOnce(*program, 2, 5000),
              (QStringList{QStringLiteral("LockWorkStation"), QStringLiteral("LogOff force")}))
        << program->log().toStdString();

    setClockFile("06:01:10");
    ASSERT_TRUE(setClockToItself());
    QTest::qWait(2000);
    EXPECT_EQ(requests(*program),
              (QStringList{QStringLiteral("LockWorkStation"), QStringLiteral("LogOff force")}));
}

INSTANTIATE_TEST_SUITE_P(Programs, ClockSetTest, ::testing::Values("lullmark-service", "lullmark"),
                         [](const auto& info) {
                             return std::string(info.param == std::string("lullmark") ? "Window"
                                                                                      : "Service");
                         });

struct ChangeCase {
    const char* name;
    const char* start; // in Berlin, at sixty times the real pace
    int waitSeconds;
};

class DaylightSavingTest : public ServedOnceTest,
                           public ::testing::WithParamInterface<ChangeCase> {};

// As cron does: the hour the spring change skips is served right after it, the hour the autumn
// change repeats only the first time.
TEST_P(DaylightSavingTest, EachEntryOfTheChangedHourActsOnce) {
    writeSchedule("2:00 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                  "2:30 AM-Force LogOff-Repeat YES-Every Day\r\n"
                  "3:01 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    QProcessEnvironment berlin = environment(
        QStringLiteral("@") + QString::fromUtf8(GetParam().start) + QStringLiteral(" x60"));
    berlin.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    auto service = start("lullmark-service", berlin);
    EXPECT_EQ(requestsOnce(*service, 3, GetParam().waitSeconds * 1000),
              (QStringList{QStringLiteral("LockWorkStation"), QStringLiteral("LogOff force"),
                           QStringLiteral("Reboot")}))
        << service->log().toStdString();
    QTest::qWait(1000); // the next hour, for anything served twice
    EXPECT_EQ(requests(*service).size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Changes, DaylightSavingTest,
                         ::testing::Values(ChangeCase{"Spring", "2026-03-29 01:58:30", 30},
                                           ChangeCase{"Autumn", "2026-10-25 01:58:30", 180}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lullmark
