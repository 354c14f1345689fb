#include "platform/qt/NotificationWarnings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace lullmark {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString NotThisTime = QStringLiteral("not-this-time");
// A server that does not answer by then is taken for none: the window must not hang on it.
constexpr int AnswerMs = 1000;
constexpr uchar Critical = 2;

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

// What the server offers; nothing when none answers.
QStringList capabilities(QDBusConnection& bus) {
    const QDBusMessage reply =
        bus.call(call(QStringLiteral("GetCapabilities")), QDBus::Block, AnswerMs);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toStringList()
                                                      : QStringList();
}

// The notification's id, or 0 when it was not shown.
uint notify(QDBusConnection& bus, const QStringList& offered, const QString& text,
            const QStringList& actions, std::chrono::seconds shownFor) {
    // One sentence a line, as the body's lines end; a server that reads the body as markup must
    // show the text as it is.
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (offered.contains(QStringLiteral("body-markup"))) {
        body = body.toHtmlEscaped();
    }
    QDBusMessage message = call(QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(Critical)}};
    message << QStringLiteral("Lullmark") << 0u << QStringLiteral("lullmark")
            << QStringLiteral("Lullmark 2.1") << body << actions << hints
            << static_cast<int>(std::chrono::milliseconds(shownFor).count());
    const QDBusMessage reply = bus.call(message, QDBus::Block, AnswerMs);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
}

} // namespace

// A "Not this time" left up after this program ends would reach nobody: its warnings go with it.
NotificationWarnings::~NotificationWarnings() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const auto& [id, declined] : declines_) {
        QDBusMessage message = call(QStringLiteral("CloseNotification"));
        message << id;
        bus.call(message, QDBus::Block, AnswerMs);
    }
}

bool NotificationWarnings::show(const QString& text, std::chrono::seconds shownFor,
                                std::function<void()> declined) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QStringList offered = bus.isConnected() ? capabilities(bus) : QStringList();
    if (!offered.contains(QStringLiteral("actions"))) {
        return false;
    }
    if (!listening_) {
        listening_ = bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                                 SLOT(actionInvoked(uint, QString))) &&
                     bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"),
                                 this, SLOT(closed(uint, uint)));
        if (!listening_) {
            return false;
        }
    }
    const uint id =
        notify(bus, offered, text, {NotThisTime, QStringLiteral("Not this time")}, shownFor);
    if (id == 0) {
        return false;
    }
    declines_[id] = std::move(declined);
    return true;
}

bool NotificationWarnings::tell(const QString& text) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           notify(bus, capabilities(bus), text, {}, std::chrono::seconds(10)) != 0;
}

void NotificationWarnings::actionInvoked(uint id, const QString& action) {
    const auto found = declines_.find(id);
    if (found == declines_.end() || action != NotThisTime) {
        return;
    }
    const auto declined = std::move(found->second);
    declines_.erase(found);
    declined();
}

void NotificationWarnings::closed(uint id, uint) {
    declines_.erase(id);
}

} // namespace lullmark
