// The built window and the built service on one schedule, both printing their power requests:
// while the window runs only it makes requests; once it is gone the service takes over.

#include "companion/WindowLock.h"
#include "service/ProgramCopy.h"
#include "support/DbusMock.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

using testing::PrivateBus;
using testing::ProgramCopy;
using testing::RunningProgram;

// Repeating entries of `action` for the minute of `time` and the two after it.
std::string entriesFrom(const QDateTime& time, const char* action) {
    std::string lines;
    for (int i = 0; i < 3; ++i) {
        lines += time.addSecs(60 * i).toString(QStringLiteral("h:mm AP")).toStdString() + "-" +
                 action + "-Repeat YES-Every Day\r\n";
    }
    return lines;
}

// Takes up to two minutes: the window checks its schedule 45 seconds after it starts.
TEST(WindowAndService, OnlyTheWindowRequestsWhileItRunsThenTheServiceTakesOver) {
    ProgramCopy copy;
    PrivateBus systemBus(PrivateBus::Kind::System);
    PrivateBus sessionBus(PrivateBus::Kind::Session);
    QProcessEnvironment environment = copy.environment();
    environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus.address());

    // The service's clock runs twelve hours ahead, so the two never find the same entry due;
    // its next minute begins 50 seconds after it starts.
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime serviceStart = now.addSecs(12 * 3600);
    serviceStart.setTime(QTime(serviceStart.time().hour(), serviceStart.time().minute(), 10));
    const std::string schedule =
        entriesFrom(now, "Reboot") + entriesFrom(serviceStart, "LockWorkStation") + "\r\n";
    ASSERT_TRUE(testing::writeFileBytes(copy.schedulePath(), schedule));

    RunningProgram window(copy.program("lullmark"), environment);
    WindowLockGate gate(copy.folder.filePath(QStringLiteral("lullmark-window.lock")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const bool windowRunning = !gate.holdOffWindows();
            gate.letWindowsIn();
            return windowRunning;
        },
        15000))
        << window.log().toStdString();

    environment.insert(QStringLiteral("LULLMARK_SERVICE_TEST_TIME"),
                       serviceStart.toString(Qt::ISODate));
    RunningProgram service(copy.program("lullmark-service"), environment);
    ASSERT_TRUE(service.waitForLog(QStringLiteral("a Lullmark window is running")))
        << service.log().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.process.canReadLine(); }, 70000));
    EXPECT_EQ(window.process.readLine(), "power request: Reboot\n");
    EXPECT_EQ(service.process.readAllStandardOutput(), "");
    EXPECT_EQ(testing::fileBytes(copy.schedulePath()), schedule);

    window.process.kill(); // its lock goes with it, however it ends
    ASSERT_TRUE(window.process.waitForFinished(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.process.canReadLine(); }, 70000))
        << service.log().toStdString();
    EXPECT_EQ(service.process.readLine(), "power request: LockWorkStation\n");
    EXPECT_TRUE(service.log().contains(QStringLiteral("no Lullmark window is running any more")));
}

} // namespace
} // namespace lullmark
