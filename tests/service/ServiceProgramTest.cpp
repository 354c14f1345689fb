// The built lullmark-service, run with real arguments against logind's mock on a private system
// bus. Its clock starts at a time each test chooses and runs on at the real pace.

#include "service/NotificationServer.h"
#include "service/ProgramCopy.h"
#include "support/DbusMock.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

namespace lullmark {
namespace {

using testing::MockService;
using testing::NotificationServer;
using testing::PrivateBus;
using testing::ProgramCopy;
using testing::RunningProgram;

const QString Login1 = QStringLiteral("org.freedesktop.login1");
// Both entries fall in the same minute, but only the reboot is announced and can be declined.
// LockLeft is this text once the run-once reboot has been taken out.
constexpr const char* RebootAndLock = "10:06 AM-Force Reboot-Repeat NO-Every Day\r\n"
                                      "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";
constexpr const char* LockLeft = "10:06 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";
const QString RebootSkipped = QStringLiteral(
    "lullmark-service: skipped at the user's request: 10:06 AM-Force Reboot-Repeat NO-Every Day\n");

// Gives each test its own copy of the program, its own schedule and two private buses, with
// logind's mock on the system one. The mock is declared after the bus it needs, and a service held
// in a test's body is destroyed before either of them.
class ServiceProgramTest : public ::testing::Test {
protected:
    // The service started at this local time on 16 December 2026 (a Wednesday).
    std::unique_ptr<RunningProgram> startService(const char* timeOfDay) {
        // Returns once the log says that the service started. A service that is expected to end
        // instead, such as a second one, has to go through launchService().
        auto service = launchService(timeOfDay);
        EXPECT_TRUE(service->waitForLog(QStringLiteral("lullmark-service: started")))
            << service->log().toStdString();
        return service;
    }
    std::unique_ptr<RunningProgram> launchService(const char* timeOfDay) {
        QProcessEnvironment environment = copy.environment();
        // Both addresses must point to the private buses. With the machine's own system bus, a due
        // entry would ask the real logind to reboot or power off the computer that runs the tests.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address());
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus.address());
        // The value is a date and time such as 2026-12-16T10:05:57, so a test picks how many
        // seconds remain until the next minute.
        environment.insert(QStringLiteral("LULLMARK_SERVICE_TEST_TIME"),
                           QStringLiteral("2026-12-16T") + QString::fromUtf8(timeOfDay));
        return std::make_unique<RunningProgram>(copy.program("lullmark-service"), environment);
    }
    void writeSchedule(const std::string& bytes) {
        ASSERT_TRUE(testing::writeFileBytes(copy.schedulePath(), bytes));
    }
    std::string schedule() const { return testing::fileBytes(copy.schedulePath()); }
    // The requests logind received so far.
    QStringList requests() const {
        // The anchor keeps to calls that begin with one of these names; a query such as CanReboot
        // does not count as a request.
        return logind.calls().filter(
            QRegularExpression(QStringLiteral("^(Reboot|PowerOff|LockSession|TerminateSession)")));
    }
    // The requests, once `count` of them have come.
    QStringList requestsOnce(int count, int timeoutMs = 10000) const {
        (void)QTest::qWaitFor([&] { return requests().size() >= count; }, timeoutMs);
        // On a timeout this returns what has come so far, and the caller's comparison shows what
        // is missing. Asking for one more than expected turns the call into a check that nothing
        // further comes, at the price of the full wait.
        return requests();
    }

    ProgramCopy copy;
    PrivateBus systemBus{PrivateBus::Kind::System};
    PrivateBus sessionBus{PrivateBus::Kind::Session};
    MockService logind{systemBus, Login1, {QStringLiteral("--template"), QStringLiteral("logind")}};
};

TEST_F(ServiceProgramTest, RunOnceForcedShutDownDueThisMinuteRunsOnceAndLeavesTheFile) {
    writeSchedule("10:05 AM-Force ShutDown-Repeat NO-Every Day\r\n"
                  "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    auto service = startService("10:05:57");
    EXPECT_EQ(requestsOnce(1), QStringList{QStringLiteral("PowerOff True")});
    // The file can be compared as soon as the request is seen, without another wait, because the
    // entry is taken out and saved before logind is asked.
    EXPECT_EQ(schedule(), "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    // The check at 10:06 (the clock started at 10:05:57) finds the file as the service saved it;
    // still one request.
    EXPECT_EQ(requestsOnce(2, 6000), QStringList{QStringLiteral("PowerOff True")});
}

// Watches a whole minute of the clock.
TEST_F(ServiceProgramTest, RepeatingEntryRunsOnceInItsMinuteAndAnEditIsServedAtTheNext) {
    writeSchedule("10:06 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    auto service = startService("10:05:59");
    ASSERT_EQ(requestsOnce(1), QStringList{QStringLiteral("Reboot True")});
    // The 10:06 entry stays in the edited file while its minute may still be running. Reading the
    // file again must not make it due a second time.
    writeSchedule("10:06 AM-Reboot-Repeat YES-Every Day\r\n"
                  "10:07 AM-Force ShutDown-Repeat NO-Every Day\r\n\r\n");
    // The edit comes just after 10:06 and its new entry is due at 10:07, so the wait has to
    // outlast a whole minute; 70 s leaves some room. A repeated reboot would show up in the list
    // before the power-off.
    EXPECT_EQ(requestsOnce(2, 70000),
              (QStringList{QStringLiteral("Reboot True"), QStringLiteral("PowerOff True")}));
    EXPECT_EQ(schedule(), "10:06 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
}

TEST_F(ServiceProgramTest, MalformedEntryIsLoggedAndSkippedWhileTheNextDueEntryRuns) {
    writeSchedule("10:06 AM-Reboot-Repeat YES\r\n"
                  "10:06 AM-ShutDown-Repeat YES-Every Day\r\n\r\n");
    auto service = startService("10:06:05");
    EXPECT_EQ(requestsOnce(1), QStringList{QStringLiteral("PowerOff True")});
    EXPECT_TRUE(service->log().contains(QStringLiteral(
        "lullmark-service: The schedule entry \"10:06 AM-Reboot-Repeat YES\" has no day field; "
        "skipped\n")))
        << service->log().toStdString();
    // A faulty entry costs only itself; the service goes on running.
    EXPECT_EQ(service->process.state(), QProcess::Running);
}

TEST_F(ServiceProgramTest, ARefusedRequestIsLoggedUnderTheServicesNameAndShownOnTheDesktop) {
    MockService notifications{
        sessionBus,
        QStringLiteral("org.freedesktop.Notifications"),
        {QStringLiteral("--template"), QStringLiteral("notification_daemon")}};
    // Replaces the mock's Reboot with one that raises an access error: it takes a boolean ("b"),
    // returns nothing, and its body is the Python line. This has to be in place before the service
    // starts, which at 10:06:05 makes its request at once.
    logind.mock(QStringLiteral("/org/freedesktop/login1"), QStringLiteral("AddMethod"),
                {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Reboot"),
                 QStringLiteral("b"), QString(),
                 QStringLiteral("raise dbus.exceptions.DBusException('Access denied', "
                                "name='org.freedesktop.DBus.Error.AccessDenied')")});
    writeSchedule("10:06 AM-Force Reboot-Repeat YES-Every Day\r\n\r\n");
    auto service = startService("10:06:05");
    EXPECT_TRUE(service->waitForLog(QStringLiteral(
        "lullmark-service: Reboot request refused: org.freedesktop.DBus.Error.AccessDenied: "
        "Access denied\n")))
        << service->log().toStdString();
    EXPECT_EQ(service->process.state(), QProcess::Running);
    // The notification travels over the session bus on its own, apart from the log line, so it is
    // waited for and not expected to be there already.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return notifications.calls().join('\n').contains(
                QStringLiteral("Lullmark could not carry out its schedule"));
        },
        10000))
        << notifications.calls().join('\n').toStdString();
    EXPECT_TRUE(notifications.calls().join('\n').contains(
        QStringLiteral("Reboot request refused: org.freedesktop.DBus.Error.AccessDenied")));
}

// Watches a whole minute of the clock. The notification comes with "Not this time"; choosing it
// means no reboot at 10:06, and the run-once entry leaves the schedule; the lock still acts.
TEST_F(ServiceProgramTest, AWarningAnsweredNotThisTimeLeavesItsMinuteWithoutTheAction) {
    NotificationServer notifications(sessionBus);
    writeSchedule(RebootAndLock);
    auto service = startService("10:05:02");
    // 10:05:02 lies in the minute before the entries, so the warning comes right after the start.
    // Without a notification there is nothing to choose, and the test ends here.
    ASSERT_TRUE(notifications.waitForNotified(1, 10000)) << service->log().toStdString();
    const QString notified = notifications.notified().join('\n');
    EXPECT_TRUE(notified.contains(QStringLiteral("Lullmark will reboot this computer at 10:06 "
                                                 "AM. Programs will be closed without asking.")))
        << notified.toStdString();
    EXPECT_TRUE(notified.contains(QStringLiteral("Not this time")));
    // The answer is sent as the action's key, "not-this-time"; the text checked above is the label
    // the user reads.
    notifications.choose(1, QStringLiteral("not-this-time"));
    // At 10:05:02 the minute is still 58 s away, so the default wait of 10 s would be too short.
    // The lock being the first and only request proves that the reboot, which stands before it in
    // the file, was passed over.
    EXPECT_EQ(requestsOnce(1, 70000), QStringList{QStringLiteral("LockSession \"auto\"")});
    EXPECT_TRUE(service->waitForLog(RebootSkipped)) << service->log().toStdString();
    EXPECT_EQ(schedule(), LockLeft);
    EXPECT_EQ(notifications.notified().size(), 1);
}

// The service stopped after "Not this time" and started again before 10:06 or within it: the
// record beside the schedule keeps the answer, and the warning is not given again.
class RestartAfterNotThisTime : public ServiceProgramTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(RestartAfterNotThisTime, TheServiceStartedAgainDoesNotReboot) {
    NotificationServer notifications(sessionBus);
    writeSchedule(RebootAndLock);
    {
        // The block ends the first service before the second starts. Two at once would fail for
        // another reason, as the second finds the schedule already served and ends.
        auto first = startService("10:05:02");
        ASSERT_TRUE(notifications.waitForNotified(1, 10000)) << first->log().toStdString();
        notifications.choose(1, QStringLiteral("not-this-time"));
        // The stop must wait for this line. A SIGTERM that arrived before the answer was handled
        // would leave nothing recorded, and the second service would reboot.
        ASSERT_TRUE(first->waitForLog(QStringLiteral("\"Not this time\" was chosen")))
            << first->log().toStdString();
        first->process.terminate();
        ASSERT_TRUE(first->process.waitForFinished(10000));
    }
    auto second = startService(GetParam());
    // From 10:05:50 the minute is 10 s away, and at 10:06:05 it has already begun, so 20 s is
    // enough for both starts.
    EXPECT_EQ(requestsOnce(1, 20000), QStringList{QStringLiteral("LockSession \"auto\"")});
    EXPECT_TRUE(second->waitForLog(RebootSkipped)) << second->log().toStdString();
    EXPECT_EQ(schedule(), LockLeft);
    // The notification server outlives both services, so the count covers the two runs together.
    EXPECT_EQ(notifications.notified().size(), 1) << second->log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Times, RestartAfterNotThisTime, ::testing::Values("10:05:50", "10:06:05"),
                         [](const auto& info) {
                             // The parameter is a const char*, and comparing it with a std::string
                             // compares the text and not the pointers. The time itself cannot be
                             // the name, since GoogleTest allows no colons in test names.
                             return std::string(info.param == std::string("10:05:50")
                                                    ? "BeforeTheMinute"
                                                    : "WithinTheMinute");
                         });

// Without a notification server, with one that offers no actions, or with one that does not answer
// in time, nobody could choose "Not this time": the service says that it could not warn, and the
// minute acts as always.
class WarningWithoutChoice : public ServiceProgramTest,
                             public ::testing::WithParamInterface<testing::ServerKind> {};

TEST_P(WarningWithoutChoice, IsLoggedAndTheMinuteActs) {
    // Stays empty for ServerKind::None, where nothing is on the bus to ask; the check at the end
    // applies only to a server that was started.
    std::optional<MockService> server;
    testing::startServer(server, sessionBus, GetParam());
    writeSchedule("10:06 AM-Force Reboot-Repeat NO-Every Day\r\n"
                  "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    // Just three seconds are left until 10:06. A server that does not answer must not keep the
    // service from acting in that minute.
    auto service = startService("10:05:57");
    EXPECT_TRUE(service->waitForLog(QStringLiteral(
        "lullmark-service: could not warn, as no notification server that offers a choice "
        "answers: Lullmark will reboot this computer at 10:06 AM. Programs will be closed without "
        "asking.\n")))
        << service->log().toStdString();
    EXPECT_EQ(requestsOnce(1), QStringList{QStringLiteral("Reboot True")});
    EXPECT_EQ(schedule(), "9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    if (server) {
        // A server was there but could not offer the choice, so the warning must not have been
        // sent to it without one: the log line is the only trace.
        EXPECT_EQ(server->calls().filter(QStringLiteral("Notify")), QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, WarningWithoutChoice,
                         ::testing::Values(testing::ServerKind::None,
                                           testing::ServerKind::WithoutActions,
                                           testing::ServerKind::Silent),
                         [](const auto& info) { return std::string(testing::nameOf(info.param)); });

TEST_F(ServiceProgramTest, SaysWhetherTheScheduleIsMissingOrNotARegularFile) {
    const QString path = copy.schedulePath();
    {
        // This service is gone at the end of the block, so the one below can serve the same
        // schedule.
        auto service = startService("10:05:00");
        EXPECT_TRUE(service->waitForLog("lullmark-service: no schedule to serve yet: " + path +
                                        " does not exist\n"))
            << service->log().toStdString();
    }
    // Makes a directory under the schedule's own name, so the path exists but cannot be read as a
    // file. The message then drops the "yet" that a missing file gets.
    ASSERT_TRUE(QDir().mkpath(path));
    auto service = startService("10:05:00");
    EXPECT_TRUE(service->waitForLog("lullmark-service: no schedule to serve: " + path +
                                    " is not a regular file\n"))
        << service->log().toStdString();
}

// A user service has no session of its own: logind's "auto" finds the user's display session.
TEST_F(ServiceProgramTest, LockAndLogOffReachTheUsersDisplaySession) {
    writeSchedule("10:07 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                  "10:07 AM-LogOff-Repeat YES-Every Day\r\n\r\n");
    auto service = startService("10:07:05");
    // Both entries are due in one minute and must arrive in the order of the file. The mock ends
    // no session, so the service lives on to make both calls in any case.
    EXPECT_EQ(requestsOnce(2), (QStringList{QStringLiteral("LockSession \"auto\""),
                                            QStringLiteral("TerminateSession \"auto\"")}));
}

// The signal comes right after the start: with a large schedule, while the first check reads it.
// The stop comes while the first check reads a large schedule whose last entries are due: the
// check ends there, with no request and no save.
TEST_F(ServiceProgramTest, StopsCleanlyOnSigtermAndMakesNoFurtherRequest) {
    const std::string line = "10:07 AM-LockWorkStation-Repeat YES-Every Day\r\n";
    // One line gives a check that is over at once. 200000 lines of 47 bytes make about 9.4 MB,
    // enough for the signal to arrive while they are still being read.
    for (const int lines : {1, 200000}) {
        SCOPED_TRACE(lines);
        std::string bytes;
        for (int i = 0; i < lines; ++i) {
            bytes += line;
        }
        // The many lines are for 10:07 and not due at 10:05:00; these two are. Standing at the
        // very end, they are reached only if the check runs on after the signal.
        if (lines > 1) {
            bytes += "10:05 AM-LockWorkStation-Repeat YES-Every Day\r\n"
                     "10:05 AM-Force ShutDown-Repeat NO-Every Day\r\n";
        }
        bytes += "\r\n";
        writeSchedule(bytes);
        auto service = startService("10:05:00");
        service->process.terminate();
        ASSERT_TRUE(service->process.waitForFinished(10000));
        EXPECT_EQ(service->process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(service->process.exitCode(), 0);
        EXPECT_TRUE(service->log().endsWith(QStringLiteral("lullmark-service: stopped\n")));
        // Unchanged bytes show that the run-once shutdown was not taken out, so it is not lost
        // without having been carried out.
        EXPECT_EQ(schedule(), bytes);
        EXPECT_TRUE(requests().isEmpty());
    }
}

TEST_F(ServiceProgramTest, ASecondServiceSaysThatAnotherServesTheScheduleAndEnds) {
    writeSchedule("10:06 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    auto first = startService("10:06:05");
    ASSERT_EQ(requestsOnce(1), QStringList{QStringLiteral("Reboot True")});
    // launchService() is used because this service is expected to end by itself, so there is no
    // start to wait for.
    auto second = launchService("10:06:05");
    ASSERT_TRUE(second->process.waitForFinished(10000));
    EXPECT_EQ(second->process.exitCode(), 1);
    EXPECT_TRUE(second->log().contains(
        QStringLiteral("lullmark-service: another Lullmark service already serves this user's "
                       "schedule")))
        << second->log().toStdString();
    // The message must name the other service as the reason and not a running window, which also
    // keeps the service from acting but does not end it.
    EXPECT_FALSE(second->log().contains(QStringLiteral("window")));
    // Both services have the due entry before them, so a second Reboot here would mean that the
    // newcomer acted before it gave up.
    EXPECT_EQ(requests(), QStringList{QStringLiteral("Reboot True")});
    EXPECT_EQ(first->process.state(), QProcess::Running);
}

TEST_F(ServiceProgramTest, HangUpReadsTheScheduleAgainInsteadOfEndingTheService) {
    writeSchedule("9:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    auto service = startService("10:05:00");
    // The first reading must be logged before the signal is sent, so that the second one below can
    // only come from the signal.
    ASSERT_TRUE(service->waitForLog(QStringLiteral("schedule read from")));
    ::kill(static_cast<pid_t>(service->process.processId()), SIGHUP);
    // Waits for the line to appear twice, once from the start and once from SIGHUP. The default
    // action of SIGHUP would end the process, hence the check that it still runs.
    EXPECT_TRUE(service->waitForLog(QStringLiteral("schedule read from"), 2))
        << service->log().toStdString();
    EXPECT_EQ(service->process.state(), QProcess::Running);
}

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* output; // a line standard output or error must hold
};

void PrintTo(const ArgumentsCase& argumentsCase, std::ostream* out) {
    *out << argumentsCase.name;
}

// Needs neither buses nor a schedule, as the program is expected to answer and end before it
// serves anything.
class ServiceArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ServiceArguments, AnswersAsACommandLineToolShould) {
    ProgramCopy copy;
    QProcess service;
    service.setProcessEnvironment(copy.environment());
    service.start(copy.program("lullmark-service"), GetParam().arguments);
    ASSERT_TRUE(service.waitForFinished(10000));
    EXPECT_EQ(service.exitCode(), GetParam().exitCode);
    // Both streams are joined, so a case need not say which of them carries its line.
    const QString output =
        QString::fromLocal8Bit(service.readAllStandardOutput() + service.readAllStandardError());
    // The expected text must be a whole line of the output: a longer line that only contains it
    // does not match.
    EXPECT_TRUE(output.split(QLatin1Char('\n')).contains(QString::fromUtf8(GetParam().output)))
        << output.toStdString();
}

// Exit code 0 goes with a question answered, 2 with arguments refused; --help counts only when it
// stands alone. Qt takes options such as -qmljsdebugger out of the arguments it is given, so the
// program has to look at them as they were passed to name this one in its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceArguments,
    ::testing::Values(
        ArgumentsCase{"Version", {QStringLiteral("--version")}, 0, "lullmark-service 2.1"},
        ArgumentsCase{"Help",
                      {QStringLiteral("--help")},
                      0,
                      "  LULLMARK_POWER=print  print each power request on standard output "
                      "instead of making it"},
        ArgumentsCase{
            "Unknown", {QStringLiteral("--now")}, 2, "lullmark-service: unknown arguments: --now"},
        ArgumentsCase{"QtOption",
                      {QStringLiteral("-qmljsdebugger=port:1"), QStringLiteral("--version")},
                      2,
                      "lullmark-service: unknown arguments: -qmljsdebugger=port:1 --version"},
        ArgumentsCase{"HelpWithMore",
                      {QStringLiteral("--help"), QStringLiteral("x")},
                      2,
                      "lullmark-service: unknown arguments: --help x"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lullmark
