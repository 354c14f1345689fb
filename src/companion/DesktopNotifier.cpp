/*
 * Sends a desktop notification as one D-Bus call on the session bus, without waiting for a reply.
 */
#include "companion/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace lullmark {
namespace {

// The size goes along because a view need not end in a zero byte.
QString fromBytes(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void DesktopNotifier::notify(std::string_view summary, std::string_view body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // Notify fixes the arguments' order and types: 0u must stay unsigned and replaces no earlier
    // notification; -1 leaves the timeout to the server.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Servers may read the body as markup: an entry's text must show as it is.
    call << QStringLiteral("Lullmark") << 0u << QStringLiteral("lullmark") << fromBytes(summary)
         << fromBytes(body).toHtmlEscaped() << QStringList() << QVariantMap() << -1;
    bus.send(call);
}

} // namespace lullmark
