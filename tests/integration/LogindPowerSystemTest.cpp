/*
 * Sends power actions through `LogindPowerSystem` to mock D-Bus services and compares the calls
 * the mocks recorded with the expected ones. Each test gets its own pair of private buses with a
 * logind mock on the system bus; the log-off tests add a desktop's session manager on the session
 * bus before they ask. Requests and replies travel while events run, so the tests wait in Qt's
 * event loop before they read a recording.
 */
#include "platform/logind/LogindPowerSystem.h"
#include "power/ExecutePowerAction.h"
#include "support/DbusMock.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>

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
    // Members are built in the order they are declared: first the buses, then the mock, and last
    // the power system, which therefore finds logind already set up. They are destroyed the other
    // way round, so the connections outlast their users.
    LogindTest()
        : logind(systemBus, Login1, {QStringLiteral("--template"), QStringLiteral("logind")})
        , power(systemBus.connection(), sessionBus.connection()) {}

    // logind lists what is being blocked as words joined by colons. The text is wrapped in a D-Bus
    // variant because the mock's `AddProperty` takes the value as one.
    void setBlockInhibited(const QString& what) {
        logind.mock(
            Login1Path, QStringLiteral("AddProperty"),
            {Manager, QStringLiteral("BlockInhibited"), QVariant::fromValue(QDBusVariant(what))});
    }

    // The calls logind received that ask for an action, once `count` of them have come.
    QStringList actionCalls(int count = 1) {
        // With a `count` of 0 the wait ends at once and only the short pause below remains, which
        // is how a test checks that nothing was sent.
        QStringList calls;
        (void)QTest::qWaitFor(
            [&] {
                // A recorded call is its method name followed by its arguments. The pattern keeps
                // only the four actions and leaves out other calls made on the mock.
                calls = logind.calls().filter(QRegularExpression(
                    QStringLiteral("^(Reboot|PowerOff|LockSession|TerminateSession)")));
                return calls.size() >= count;
            },
            5000);
        QTest::qWait(100); // nothing more comes after them
        // Read afresh after the pause, so that a surplus call arriving late is in the result and
        // fails the comparison.
        return logind.calls().filter(
            QRegularExpression(QStringLiteral("^(Reboot|PowerOff|LockSession|TerminateSession)")));
    }

    PrivateBus systemBus{PrivateBus::Kind::System};
    PrivateBus sessionBus{PrivateBus::Kind::Session};
    MockService logind;
    LogindPowerSystem power;
};

// One action with and without force, and the single call it must cause.
struct BackendCase {
    PowerAction action;
    bool force;
    const char* call;
};

class LogindRequests : public LogindTest, public ::testing::WithParamInterface<BackendCase> {};

TEST_P(LogindRequests, SendsTheMatchingLogindCall) {
    executePowerAction(power, GetParam().action, GetParam().force);
    // The whole list is compared, so a second call fails the test as much as a wrong one.
    EXPECT_EQ(actionCalls(), QStringList{QString::fromUtf8(GetParam().call)});
}

// No inhibitor is set here, so force makes no difference. No desktop is on the session bus either,
// so logging off goes to logind. The argument of `Reboot` and `PowerOff` allows logind to ask the
// user for authorization, and the session name "auto" lets logind find the caller's session.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogindRequests,
    ::testing::Values(BackendCase{PowerAction::Reboot, false, "Reboot True"},
                      BackendCase{PowerAction::Reboot, true, "Reboot True"},
                      BackendCase{PowerAction::ShutDown, false, "PowerOff True"},
                      BackendCase{PowerAction::ShutDown, true, "PowerOff True"},
                      BackendCase{PowerAction::LockWorkStation, false, "LockSession \"auto\""},
                      BackendCase{PowerAction::LockWorkStation, true, "LockSession \"auto\""},
                      BackendCase{PowerAction::LogOff, false, "TerminateSession \"auto\""},
                      BackendCase{PowerAction::LogOff, true, "TerminateSession \"auto\""}));

TEST_F(LogindTest, AShutdownInhibitorStopsAnUnforcedRequestOnly) {
    // `shutdown` stands as a word of its own between the colons, which is what counts as blocking.
    setBlockInhibited(QStringLiteral("sleep:shutdown:idle"));
    ::testing::internal::CaptureStderr();
    executePowerAction(power, PowerAction::Reboot, false);
    executePowerAction(power, PowerAction::ShutDown, false);
    // Gives messages and calls that depend on events time to arrive before the captured output is
    // taken.
    QTest::qWait(200);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("lullmark: Reboot request refused: an application is inhibiting "
                          "shutdown"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("lullmark: ShutDown request refused"), std::string::npos) << errors;
    EXPECT_TRUE(actionCalls(0).isEmpty());

    executePowerAction(power, PowerAction::Reboot, true);
    // The recording covers the whole test, so a single entry also proves that the two unforced
    // requests never reached logind.
    EXPECT_EQ(actionCalls(), QStringList{QStringLiteral("Reboot True")});
}

TEST_F(LogindTest, InhibitorsOfOtherThingsDoNotStopAReboot) {
    // `handle-shutdown-key` contains "shutdown" but is a different word of the list: a plain text
    // search would wrongly refuse this reboot.
    setBlockInhibited(QStringLiteral("sleep:idle:handle-shutdown-key"));
    executePowerAction(power, PowerAction::Reboot, false);
    EXPECT_EQ(actionCalls(), QStringList{QStringLiteral("Reboot True")});
}

TEST_F(LogindTest, ARefusedRequestIsOneLineOnStandardError) {
    // Replaces the template's `Reboot` with a method that takes one boolean, returns nothing and
    // raises a D-Bus error. The error's name and message both appear in the expected line.
    logind.mock(Login1Path, QStringLiteral("AddMethod"),
                {Manager, QStringLiteral("Reboot"), QStringLiteral("b"), QString(),
                 QStringLiteral("raise dbus.exceptions.DBusException('Access denied', "
                                "name='org.freedesktop.DBus.Error.AccessDenied')")});
    std::ostringstream errors;
    // Sends `std::cerr` into the local stream. The old buffer must be put back before `errors` is
    // destroyed, or later output would go to a dead buffer.
    std::streambuf* const standardError = std::cerr.rdbuf(errors.rdbuf());
    executePowerAction(power, PowerAction::Reboot, true);
    // The refusal comes back while events run; the line is written whole when it does.
    (void)QTest::qWaitFor([&] { return !errors.str().empty(); }, 10000);
    std::cerr.rdbuf(standardError);
    EXPECT_EQ(errors.str(), "lullmark: Reboot request refused: "
                            "org.freedesktop.DBus.Error.AccessDenied: Access denied\n");
}

// A desktop's session manager on the private session bus; `owner` is the name that tells the
// desktop runs, `service` the one that takes the call (they differ on KDE).
struct DesktopCase {
    const char* name;
    const char* owner;
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    const char* inSignature;
    // Written as the mock records it, the method's name and then its arguments.
    const char* unforcedCall;
    const char* forcedCall; // nullptr: logind ends the session
};

class DesktopLogOff : public LogindTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(DesktopLogOff, AsksTheDesktopAndForcesOnlyWhenAsked) {
    const DesktopCase& desktop = GetParam();
    const QString service = QString::fromLatin1(desktop.service);
    // The mock is set up before the first log-off, so the session manager is already on the bus
    // when the power system asks for it.
    MockService manager(
        sessionBus, service,
        {service, QString::fromLatin1(desktop.path), QString::fromLatin1(desktop.interface)});
    // The input signature gives the argument types: `u` is one unsigned number, `bb` two booleans,
    // and an empty one no arguments.
    manager.mock(QString::fromLatin1(desktop.path), QStringLiteral("AddMethod"),
                 {QString(), QString::fromLatin1(desktop.method),
                  QString::fromLatin1(desktop.inSignature), QString(), QString()});
    // Stays null when one name serves both purposes. For KDE it holds the second name on the bus
    // until the test ends, so both log-offs see a running desktop.
    std::unique_ptr<MockService> owner;
    if (qstrcmp(desktop.owner, desktop.service) != 0) {
        const QString name = QString::fromLatin1(desktop.owner);
        owner = std::make_unique<MockService>(
            sessionBus, name, QStringList{name, QStringLiteral("/"), QStringLiteral("x.Owner")});
    }

    executePowerAction(power, PowerAction::LogOff, false);
    // Waits for the unforced call before asking again, so the two recordings come in a known
    // order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !manager.calls().isEmpty(); }, 5000));
    executePowerAction(power, PowerAction::LogOff, true);

    QStringList expected{QString::fromLatin1(desktop.unforcedCall)};
    if (desktop.forcedCall) {
        expected << QString::fromLatin1(desktop.forcedCall);
        EXPECT_TRUE(QTest::qWaitFor([&] { return manager.calls().size() >= 2; }, 5000));
        EXPECT_TRUE(actionCalls(0).isEmpty()) << "logind's session is left alone";
    } else {
        // Trace for KDE: the unforced request records `logout` at the desktop, the forced one
        // `TerminateSession "auto"` at logind, and the desktop's own list keeps its single entry.
        EXPECT_EQ(actionCalls(), QStringList{QStringLiteral("TerminateSession \"auto\"")});
    }
    // Also fails if the desktop was asked once more than expected, for example when a forced
    // log-off went both to it and to logind.
    EXPECT_EQ(manager.calls(), expected);
}

// For GNOME, mode 1 logs out without asking for confirmation and mode 2 forces it. Xfce's two
// booleans mean no dialog and saving allowed. LXQt has one call for both, so `logout` is expected
// twice.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopLogOff,
    ::testing::Values(DesktopCase{"Gnome", "org.gnome.SessionManager", "org.gnome.SessionManager",
                                  "/org/gnome/SessionManager", "org.gnome.SessionManager", "Logout",
                                  "u", "Logout 1", "Logout 2"},
                      DesktopCase{"Kde", "org.kde.ksmserver", "org.kde.Shutdown", "/Shutdown",
                                  "org.kde.Shutdown", "logout", "", "logout", nullptr},
                      DesktopCase{"Xfce", "org.xfce.SessionManager", "org.xfce.SessionManager",
                                  "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Logout",
                                  "bb", "Logout False True", nullptr},
                      DesktopCase{"Lxqt", "org.lxqt.session", "org.lxqt.session", "/LXQtSession",
                                  "org.lxqt.session", "logout", "", "logout", "logout"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lullmark
