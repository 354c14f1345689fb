#include "platform/logind/LogindPowerSystem.h"
#include "power/ExecutePowerAction.h"
#include "support/DbusMock.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lullmark {
namespace {

using testing::MockService;
using testing::PrivateBus;

const QString Login1 = QStringLiteral("org.freedesktop.login1");
const QString Login1Path = QStringLiteral("/org/freedesktop/login1");
const QString Manager = QStringLiteral("org.freedesktop.login1.Manager");

// logind's mock on a private system bus, and an empty private session bus.
class LogindTest : public ::testing::Test {
protected:
    LogindTest()
        : logind(systemBus, Login1, {QStringLiteral("--template"), QStringLiteral("logind")})
        , power(systemBus.connection(), sessionBus.connection()) {
        logind.mock(Login1Path, QStringLiteral("AddSession"),
                    {QStringLiteral("c7"), QStringLiteral("seat0"), 1000u,
                     QStringLiteral("someone"), true});
        logind.mock(
            Login1Path, QStringLiteral("AddMethod"),
            {Manager, QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
             QStringLiteral("ret = dbus.ObjectPath('/org/freedesktop/login1/session/c7')")});
    }

    void setBlockInhibited(const QString& what) {
        logind.mock(
            Login1Path, QStringLiteral("AddProperty"),
            {Manager, QStringLiteral("BlockInhibited"), QVariant::fromValue(QDBusVariant(what))});
    }

    // The calls logind received that ask for an action, once `count` of them have come.
    QStringList actionCalls(int count = 1) {
        QStringList calls;
        (void)QTest::qWaitFor(
            [&] {
                calls = logind.calls().filter(QRegularExpression(
                    QStringLiteral("^(Reboot|PowerOff|LockSession|TerminateSession)")));
                return calls.size() >= count;
            },
            5000);
        QTest::qWait(100); // nothing more comes after them
        return logind.calls().filter(
            QRegularExpression(QStringLiteral("^(Reboot|PowerOff|LockSession|TerminateSession)")));
    }

    PrivateBus systemBus{PrivateBus::Kind::System};
    PrivateBus sessionBus{PrivateBus::Kind::Session};
    MockService logind;
    LogindPowerSystem power;
};

struct BackendCase {
    PowerAction action;
    bool force;
    const char* call;
};

class LogindRequests : public LogindTest, public ::testing::WithParamInterface<BackendCase> {};

TEST_P(LogindRequests, SendsTheMatchingLogindCall) {
    executePowerAction(power, GetParam().action, GetParam().force);
    EXPECT_EQ(actionCalls(), QStringList{QString::fromUtf8(GetParam().call)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogindRequests,
    ::testing::Values(BackendCase{PowerAction::Reboot, false, "Reboot True"},
                      BackendCase{PowerAction::Reboot, true, "Reboot True"},
                      BackendCase{PowerAction::ShutDown, false, "PowerOff True"},
                      BackendCase{PowerAction::ShutDown, true, "PowerOff True"},
                      BackendCase{PowerAction::LockWorkStation, false, "LockSession \"c7\""},
                      BackendCase{PowerAction::LockWorkStation, true, "LockSession \"c7\""},
                      BackendCase{PowerAction::LogOff, false, "TerminateSession \"c7\""},
                      BackendCase{PowerAction::LogOff, true, "TerminateSession \"c7\""}));

TEST_F(LogindTest, AShutdownInhibitorStopsAnUnforcedRequestOnly) {
    setBlockInhibited(QStringLiteral("sleep:shutdown:idle"));
    ::testing::internal::CaptureStderr();
    executePowerAction(power, PowerAction::Reboot, false);
    executePowerAction(power, PowerAction::ShutDown, false);
    QTest::qWait(200);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("lullmark: Reboot request refused: an application is inhibiting "
                          "shutdown"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("lullmark: ShutDown request refused"), std::string::npos) << errors;
    EXPECT_TRUE(actionCalls(0).isEmpty());

    executePowerAction(power, PowerAction::Reboot, true);
    EXPECT_EQ(actionCalls(), QStringList{QStringLiteral("Reboot True")});
}

TEST_F(LogindTest, InhibitorsOfOtherThingsDoNotStopAReboot) {
    setBlockInhibited(QStringLiteral("sleep:idle:handle-shutdown-key"));
    executePowerAction(power, PowerAction::Reboot, false);
    EXPECT_EQ(actionCalls(), QStringList{QStringLiteral("Reboot True")});
}

TEST_F(LogindTest, ARefusedRequestIsOneLineOnStandardError) {
    logind.mock(Login1Path, QStringLiteral("AddMethod"),
                {Manager, QStringLiteral("Reboot"), QStringLiteral("b"), QString(),
                 QStringLiteral("raise dbus.exceptions.DBusException('Access denied', "
                                "name='org.freedesktop.DBus.Error.AccessDenied')")});
    ::testing::internal::CaptureStderr();
    executePowerAction(power, PowerAction::Reboot, true);
    QTest::qWait(500);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "lullmark: Reboot request refused: "
                      "org.freedesktop.DBus.Error.AccessDenied: Access denied\n");
}

TEST_F(LogindTest, WithoutASessionByProcessTheEnvironmentNamesIt) {
    logind.mock(Login1Path, QStringLiteral("AddMethod"),
                {Manager, QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
                 QStringLiteral("o"),
                 QStringLiteral("raise dbus.exceptions.DBusException('none', "
                                "name='org.freedesktop.login1.NoSessionForPID')")});
    qputenv("XDG_SESSION_ID", "42");
    executePowerAction(power, PowerAction::LockWorkStation, false);
    qunsetenv("XDG_SESSION_ID");
    EXPECT_EQ(actionCalls(), QStringList{QStringLiteral("LockSession \"42\"")});
}

TEST_F(LogindTest, LogOffAsksTheDesktopSessionManagerWhenOneRuns) {
    const QString gnome = QStringLiteral("org.gnome.SessionManager");
    MockService sessionManager(sessionBus, gnome,
                               {gnome, QStringLiteral("/org/gnome/SessionManager"), gnome});
    sessionManager.mock(
        QStringLiteral("/org/gnome/SessionManager"), QStringLiteral("AddMethod"),
        {QString(), QStringLiteral("Logout"), QStringLiteral("u"), QString(), QString()});
    executePowerAction(power, PowerAction::LogOff, false);
    executePowerAction(power, PowerAction::LogOff, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sessionManager.calls().size() >= 2; }, 5000));
    EXPECT_EQ(sessionManager.calls(),
              (QStringList{QStringLiteral("Logout 1"), QStringLiteral("Logout 2")}));
    EXPECT_TRUE(actionCalls(0).isEmpty()) << "logind's session is left alone";
}

} // namespace
} // namespace lullmark
