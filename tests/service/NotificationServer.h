#pragma once

// A desktop notification server on a private session bus that offers actions, as the servers of
// the common desktops do: python3-dbusmock's notification_daemon, whose ids count from 1.

#include "support/DbusMock.h"

#include <QtTest/QTest>

#include <optional>
#include <ostream>

namespace lullmark::testing {

class NotificationServer {
public:
    explicit NotificationServer(const PrivateBus& sessionBus)
        : mock_(sessionBus, QStringLiteral("org.freedesktop.Notifications"),
                {QStringLiteral("--template"), QStringLiteral("notification_daemon"),
                 QStringLiteral("--parameters"),
                 QStringLiteral(R"({"capabilities": "body actions"})")}) {}

    // The Notify calls so far, each as "Notify app_name replaces_id icon summary body actions
    // hints timeout".
    QStringList notified() const { return mock_.calls().filter(QStringLiteral("Notify")); }
    // The CloseNotification calls so far, each as "CloseNotification id".
    QStringList closed() const { return mock_.calls().filter(QStringLiteral("CloseNotification")); }
    // True once `count` notifications came, within `timeoutMs`.
    bool waitForNotified(int count, int timeoutMs) const {
        return QTest::qWaitFor([&] { return notified().size() >= count; }, timeoutMs);
    }
    // The person at the computer chooses `action` on notification `id`.
    void choose(uint id, const QString& action) const {
        mock_.mock(QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("EmitSignal"),
                   {QStringLiteral("org.freedesktop.Notifications"),
                    QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                    QVariant::fromValue(QVariantList{id, action})});
    }

private:
    MockService mock_;
};

// What a desktop may offer in its place: no server, one with or without actions, or one that
// takes three seconds to answer.
enum class ServerKind { None, WithActions, WithoutActions, Silent };

inline const char* nameOf(ServerKind kind) {
    switch (kind) {
    case ServerKind::None:
        return "None";
    case ServerKind::WithActions:
        return "WithActions";
    case ServerKind::WithoutActions:
        return "WithoutActions";
    case ServerKind::Silent:
        return "Silent";
    }
    return "";
}

inline void PrintTo(ServerKind kind, std::ostream* out) {
    *out << nameOf(kind);
}

// Starts a server of that kind on the bus into `server`; none for None.
inline void startServer(std::optional<MockService>& server, const PrivateBus& sessionBus,
                        ServerKind kind) {
    if (kind == ServerKind::None) {
        return;
    }
    QStringList arguments{QStringLiteral("--template"), QStringLiteral("notification_daemon")};
    if (kind == ServerKind::WithActions) {
        arguments << QStringLiteral("--parameters")
                  << QStringLiteral(R"({"capabilities": "body actions"})");
    }
    server.emplace(sessionBus, QStringLiteral("org.freedesktop.Notifications"), arguments);
    if (kind == ServerKind::Silent) {
        server->mock(QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("AddMethod"),
                     {QStringLiteral("org.freedesktop.Notifications"),
                      QStringLiteral("GetCapabilities"), QString(), QStringLiteral("as"),
                      QStringLiteral("import time; time.sleep(3); ret = ['body', 'actions']")});
    }
}

} // namespace lullmark::testing
