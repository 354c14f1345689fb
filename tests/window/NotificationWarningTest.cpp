// The window's warning on a private session bus, as the desktop's notification server allows: a
// notification where the server offers actions, else the window's own box; and an answer that
// comes through the server after the minute began, told back the same way.
#include "service/NotificationServer.h"
#include "window/WarningFixture.h"

#include <optional>

namespace lullmark {
namespace {

using testing::MockService;
using testing::NotificationServer;
using testing::PrivateBus;
using testing::ServerKind;

// The window's connection to the session bus lasts as long as the program: one private bus for
// every test here, taken before anything connects.
class SessionBus : public ::testing::Environment {
public:
    void SetUp() override {
        bus = std::make_unique<PrivateBus>(PrivateBus::Kind::Session);
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
    }
    void TearDown() override { bus.reset(); }

    static inline std::unique_ptr<PrivateBus> bus;
};

[[maybe_unused]] const auto* const sessionBus = ::testing::AddGlobalTestEnvironment(new SessionBus);

class NotificationWarningTest : public WarningFixture {
protected:
    const PrivateBus& bus = *SessionBus::bus;
};

class ServerKinds : public NotificationWarningTest,
                    public ::testing::WithParamInterface<ServerKind> {};

// A server that does not answer within a second is taken for none.
TEST_P(ServerKinds, TheWarningIsANotificationOnlyWhereTheServerOffersActions) {
    std::optional<MockService> server;
    testing::startServer(server, bus, GetParam());
    timeout("TimerWarn");
    const bool notified =
        server &&
        QTest::qWaitFor([&] { return !server->calls().filter(QStringLiteral("Notify")).isEmpty(); },
                        2000);
    EXPECT_EQ(notified, GetParam() == ServerKind::WithActions)
        << (server ? server->calls().join('\n').toStdString() : "");
    EXPECT_EQ(warningBox() != nullptr, GetParam() != ServerKind::WithActions);
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerKinds,
                         ::testing::Values(ServerKind::None, ServerKind::WithActions,
                                           ServerKind::WithoutActions, ServerKind::Silent),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The minute acts while the notification is up; "Not this time" chosen afterwards changes nothing,
// and a second notification says so.
TEST_F(NotificationWarningTest, ALateNotThisTimeChangesNothingAndIsToldAsANotification) {
    NotificationServer server(bus);
    timeout("TimerWarn");
    ASSERT_TRUE(server.waitForNotified(1, 2000));
    clock.set(2026, 3, 10, 9, 31, 3);
    timeout("TimerData");
    ASSERT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6", "lock"}));

    server.choose(1, QStringLiteral("not-this-time"));
    ASSERT_TRUE(server.waitForNotified(2, 5000));
    EXPECT_TRUE(server.notified().back().contains(
        QStringLiteral("\"The answer came after 9:31 AM had begun, too late to change what "
                       "Lullmark does then.\" [] ")))
        << server.notified().back().toStdString();
    timeout("TimerData");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6", "lock"}));
    EXPECT_EQ(bytesOnDisk(), "9:31 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    EXPECT_EQ(warningBox(), nullptr);
}

// A "Not this time" left up after the window ended would reach nobody: the warning goes with it.
TEST_F(NotificationWarningTest, TheWindowsWarningGoesWithTheWindow) {
    NotificationServer server(bus);
    timeout("TimerWarn");
    ASSERT_TRUE(server.waitForNotified(1, 2000));
    EXPECT_TRUE(server.closed().isEmpty());
    form.reset();
    EXPECT_EQ(server.closed(), QStringList{QStringLiteral("CloseNotification 1")})
        << server.closed().join('\n').toStdString();
}

// Several actions in one minute: one notification, a sentence a line.
TEST_F(NotificationWarningTest, OneNotificationNamesEveryActionOfTheMinuteALineEach) {
    ASSERT_TRUE(testing::writeFileBytes(schedulePath(),
                                        "9:31 AM-Force Reboot-Repeat NO-Every Day\r\n"
                                        "9:31 AM-LogOff-Repeat YES-Every Day\r\n\r\n"));
    form.reset();
    startForm();
    NotificationServer server(bus);
    timeout("TimerWarn");
    ASSERT_TRUE(server.waitForNotified(1, 2000));
    // The server's log breaks its line where the body does.
    EXPECT_TRUE(server.notified().front().endsWith(
        QStringLiteral("\"Lullmark will reboot this computer at 9:31 AM. Programs will be closed "
                       "without asking.")))
        << server.notified().front().toStdString();
    EXPECT_EQ(server.notified().size(), 1);
}

} // namespace
} // namespace lullmark
