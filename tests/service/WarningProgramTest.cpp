// The built window, alone and beside the built service, with a desktop notification server that
// offers actions on a private session bus: the warning a minute ahead, "Not this time", and one
// warning and one request per entry and minute whichever program gives them. Every program prints
// its power requests; its clock is set by libfaketime and runs at the real pace.

#include "companion/WindowLock.h"
#include "service/FakeClock.h"
#include "service/NotificationServer.h"
#include "service/ProgramCopy.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

using testing::NotificationServer;
using testing::PrivateBus;
using testing::ProgramCopy;
using testing::RunningProgram;

const QString NotThisTime = QStringLiteral("not-this-time");
constexpr const char* RebootAndLock = "10:06 AM-Force Reboot-Repeat NO-Every Day\r\n"
                                      "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";
constexpr const char* LockLeft = "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";

class WarningProgramTest : public ::testing::Test {
protected:
    // `faketime` as withFakeClock takes it.
    std::unique_ptr<RunningProgram> start(const char* name, const QString& faketime) {
        QProcessEnvironment environment = testing::withFakeClock(copy.environment(), faketime);
        environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus.address());
        auto program = std::make_unique<RunningProgram>(copy.program(name), environment);
        if (QByteArray(name) == "lullmark") {
            EXPECT_TRUE(QTest::qWaitFor([this] { return windowRunning(); }, 15000))
                << program->log().toStdString();
        } else {
            EXPECT_TRUE(program->waitForLog(QStringLiteral("lullmark-service: started")))
                << program->log().toStdString();
        }
        return program;
    }
    // The built window, its clock starting at this time of 16 December 2026.
    std::unique_ptr<RunningProgram> startWindowAt(const char* timeOfDay) {
        return start("lullmark", QStringLiteral("@2026-12-16 ") + QString::fromUtf8(timeOfDay));
    }
    bool windowRunning() const {
        WindowLockGate gate(copy.folder.filePath(QStringLiteral("lullmark-window.lock")));
        const bool running = !gate.holdOffWindows();
        gate.letWindowsIn();
        return running;
    }
    void stop(RunningProgram& program) {
        program.process.kill();
        ASSERT_TRUE(program.process.waitForFinished(10000));
    }

    void writeSchedule(const std::string& bytes) {
        ASSERT_TRUE(testing::writeFileBytes(copy.schedulePath(), bytes));
    }
    std::string schedule() const { return testing::fileBytes(copy.schedulePath()); }
    bool declinedOnRecord() const {
        return testing::fileBytes(copy.folder.filePath(QStringLiteral("lullmark-warned")))
                   .find("\ndeclined ") != std::string::npos;
    }

    // The requests a program printed so far.
    static QStringList requests(RunningProgram& program) {
        QStringList lines = program.printedLines();
        for (QString& line : lines) {
            line.remove(QStringLiteral("power request: "));
        }
        return lines;
    }
    static QStringList requestsOnce(RunningProgram& program, int count, int timeoutMs) {
        (void)QTest::qWaitFor([&] { return requests(program).size() >= count; }, timeoutMs);
        return requests(program);
    }

    ProgramCopy copy;
    PrivateBus systemBus{PrivateBus::Kind::System};
    PrivateBus sessionBus{PrivateBus::Kind::Session};
    NotificationServer server{sessionBus};
};

// The window looks for a warning to give 15 seconds after it starts at 10:05:40, and serves the
// schedule 45 seconds after: at 10:06:25.
TEST_F(WarningProgramTest, TheWindowWarnsBeforeTheMinuteAndNotThisTimeLeavesItWithoutTheReboot) {
    writeSchedule(RebootAndLock);
    QElapsedTimer sinceStart;
    sinceStart.start();
    auto window = startWindowAt("10:05:40");
    ASSERT_TRUE(server.waitForNotified(1, 20000)) << window->log().toStdString();
    EXPECT_LT(sinceStart.elapsed(), 20000) << "the warning came after 10:06 had begun";
    EXPECT_EQ(requests(*window), QStringList{});

    // Urgent (2), "Not this time" as its one action, shown until 10:06 has passed: for the
    // seconds left before it and a minute more.
    const QString notification = server.notified().front();
    const QString shown =
        "Notify \"Lullmark\" 0 \"lullmark\" \"Lullmark 2.1\" \"Lullmark will reboot "
        "this computer at 10:06 AM. Programs will be closed without asking.\" "
        "[\"not-this-time\", \"Not this time\"] {\"urgency\": 2} ";
    ASSERT_TRUE(notification.startsWith(shown)) << notification.toStdString();
    const int timeoutMs = notification.mid(shown.size()).toInt();
    EXPECT_GT(timeoutMs, 60000) << notification.toStdString();
    EXPECT_LE(timeoutMs, 80000) << notification.toStdString();

    server.choose(1, NotThisTime);
    EXPECT_EQ(requestsOnce(*window, 1, 60000), QStringList{QStringLiteral("LockWorkStation")})
        << window->log().toStdString();
    EXPECT_TRUE(window->log().contains(QStringLiteral(
        "lullmark: \"10:06 AM-Force Reboot-Repeat NO-Every Day\" skipped at the user's request\n")))
        << window->log().toStdString();
    EXPECT_EQ(schedule(), LockLeft);
    EXPECT_EQ(server.notified().size(), 1) << "the lock comes without a warning";
}

// Started at 10:05:20, the window warns at 10:05:35 and serves the schedule at 10:06:05 and again
// at 10:06:50, within the same minute.
TEST_F(WarningProgramTest, TheWindowsUnansweredWarningLeavesOneRequestInTheMinute) {
    writeSchedule("10:06 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    auto window = startWindowAt("10:05:20");
    ASSERT_TRUE(server.waitForNotified(1, 20000)) << window->log().toStdString();
    ASSERT_EQ(requestsOnce(*window, 1, 60000), QStringList{QStringLiteral("Reboot")})
        << window->log().toStdString();
    // A lock added within the minute shows that its second look came, with no second reboot.
    writeSchedule("10:06 AM-Reboot-Repeat YES-Every Day\r\n"
                  "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    EXPECT_EQ(requestsOnce(*window, 2, 60000),
              (QStringList{QStringLiteral("Reboot"), QStringLiteral("LockWorkStation")}));
    EXPECT_EQ(server.notified().size(), 1);
}

// Closed after the answer and started again at 10:06:02, the window serves 10:06 at 10:06:47.
TEST_F(WarningProgramTest, AWindowStartedAgainWithinTheMinuteAfterNotThisTimeDoesNotReboot) {
    writeSchedule(RebootAndLock);
    auto first = startWindowAt("10:05:40");
    ASSERT_TRUE(server.waitForNotified(1, 20000)) << first->log().toStdString();
    server.choose(1, NotThisTime);
    ASSERT_TRUE(QTest::qWaitFor([this] { return declinedOnRecord(); }, 5000));
    stop(*first);

    auto second = startWindowAt("10:06:02");
    EXPECT_EQ(requestsOnce(*second, 1, 60000), QStringList{QStringLiteral("LockWorkStation")})
        << second->log().toStdString();
    EXPECT_EQ(requests(*first), QStringList{});
    EXPECT_EQ(schedule(), LockLeft);
    EXPECT_EQ(server.notified().size(), 1);
}

// Both programs on one clock, a chosen number of seconds before a minute begins.
class WarnedOnceTest : public WarningProgramTest {
protected:
    void setClock(int secondsBefore) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const qint64 ahead = (120 - now % 60 - secondsBefore) % 60;
        minute = QDateTime::fromSecsSinceEpoch(now + ahead + secondsBefore, QTimeZone::utc());
        shared = QStringLiteral("+%1").arg(ahead);
    }
    // An entry of `action` due in the minute.
    std::string inTheMinute(const char* action) const {
        return minute.toString(QStringLiteral("h:mm AP")).toStdString() + "-" + action +
               "-Every Day\r\n";
    }
    std::string rebootInTheMinute() const { return inTheMinute("Reboot-Repeat YES") + "\r\n"; }

    QDateTime minute;
    QString shared;
};

// The service warns as it starts, 40 seconds before the minute; the window started next finds the
// warning given, and serves the minute 45 seconds after its start while the service leaves it.
TEST_F(WarnedOnceTest, TheServiceWarnsAndTheWindowStartedNextServesTheMinute) {
    setClock(40);
    writeSchedule(rebootInTheMinute());
    auto service = start("lullmark-service", shared);
    ASSERT_TRUE(server.waitForNotified(1, 10000)) << service->log().toStdString();
    auto window = start("lullmark", shared);
    // The service looks for a window as the minute begins.
    ASSERT_TRUE(service->waitForLog(QStringLiteral("a Lullmark window is running"), 1, 45000))
        << service->log().toStdString();
    EXPECT_EQ(requestsOnce(*window, 1, 70000), QStringList{QStringLiteral("Reboot")})
        << window->log().toStdString();
    EXPECT_EQ(requests(*service), QStringList{});
    EXPECT_EQ(server.notified().size(), 1);
}

// "Not this time" chosen on the service's warning after the window started: the window, which
// serves the minute, passes the reboot over.
TEST_F(WarnedOnceTest, NotThisTimeOnTheServicesWarningHoldsForTheWindowStartedNext) {
    setClock(40);
    const std::string lock = inTheMinute("LockWorkStation-Repeat YES");
    writeSchedule(inTheMinute("Force Reboot-Repeat NO") + lock + "\r\n");
    auto service = start("lullmark-service", shared);
    ASSERT_TRUE(server.waitForNotified(1, 10000)) << service->log().toStdString();
    auto window = start("lullmark", shared);
    server.choose(1, NotThisTime);
    ASSERT_TRUE(service->waitForLog(QStringLiteral("\"Not this time\" was chosen")))
        << service->log().toStdString();
    EXPECT_EQ(requestsOnce(*window, 1, 70000), QStringList{QStringLiteral("LockWorkStation")})
        << window->log().toStdString();
    EXPECT_TRUE(window->log().contains(QStringLiteral("skipped at the user's request")))
        << window->log().toStdString();
    EXPECT_EQ(schedule(), lock + "\r\n");
    EXPECT_EQ(requests(*service), QStringList{});
    EXPECT_EQ(server.notified().size(), 1);
}

// The window warns 10 seconds before the minute and is gone right after; the service, which left
// the schedule to it until then, serves the minute without a second warning.
TEST_F(WarnedOnceTest, TheWindowWarnsAndTheServiceThatTakesOverServesTheMinute) {
    setClock(25);
    writeSchedule(rebootInTheMinute());
    auto window = start("lullmark", shared);
    auto service = start("lullmark-service", shared);
    ASSERT_TRUE(service->waitForLog(QStringLiteral("a Lullmark window is running")))
        << service->log().toStdString();
    ASSERT_TRUE(server.waitForNotified(1, 20000)) << window->log().toStdString();
    stop(*window);
    ASSERT_TRUE(service->waitForLog(QStringLiteral("no Lullmark window is running any more")))
        << service->log().toStdString();
    EXPECT_EQ(requestsOnce(*service, 1, 30000), QStringList{QStringLiteral("Reboot")})
        << service->log().toStdString();
    EXPECT_EQ(requests(*window), QStringList{});
    EXPECT_EQ(server.notified().size(), 1) << service->log().toStdString();
}

} // namespace
} // namespace lullmark
