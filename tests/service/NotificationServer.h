#pragma once

// A desktop notification server on a private session bus that offers actions, as the servers of
// the common desktops do: python3-dbusmock's notification_daemon, whose ids count from 1.

#include "support/DbusMock.h"

#include <QtTest/QTest>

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

} // namespace lullmark::testing
