/*
 * Carries out power requests over D-Bus. Reboot and shut-down go to logind on the system bus,
 * after a look at its inhibitors unless forced. Logging off first tries the running desktop's
 * session manager on the session bus and ends the session through logind when there is none, or
 * when it has no forced form for a forced request. Calls that are answered go through request(),
 * which returns at once and reports an error when the reply arrives, so the Qt event loop must run
 * for refusals to be seen.
 */
#include "platform/logind/LogindPowerSystem.h"

#include "platform/Diagnostics.h"
#include "power/PowerAction.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QString>

#include <optional>
#include <vector>

namespace lullmark {
namespace {

const QString Login1 = QStringLiteral("org.freedesktop.login1");
const QString Login1Path = QStringLiteral("/org/freedesktop/login1");
const QString Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
// logind's name for the caller's session, or else the user's graphical session: the window
// runs in its session, a user service runs outside any.
const QString OwnSession = QStringLiteral("auto");

// A desktop's own session manager, asked to log out without a prompt so that applications may
// save their work. Who owns `owner` on the session bus tells which desktop runs.
struct DesktopLogout {
    const char* owner;
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    QVariantList arguments;
    // Arguments of the forced form; none when the desktop has no such form (logind ends the
    // session then).
    std::optional<QVariantList> forcedArguments;
    // Whether the call is made through request(), which reports an error reply; otherwise it is
    // sent one way and nothing is awaited.
    bool replies;
};

// Built on the first call and never changed, so the pointer runningDesktop() returns into it stays
// valid. The order counts: the first entry whose owner is registered is taken.
const std::vector<DesktopLogout>& desktopLogouts() {
    // GNOME's modes: 1 = no confirmation, 2 = also ignore inhibitors. Xfce's: no dialog, allow
    // saving. KDE's service starts on demand, so its session server is what tells it runs.
    static const std::vector<DesktopLogout> desktops{
        {"org.gnome.SessionManager",
         "org.gnome.SessionManager",
         "/org/gnome/SessionManager",
         "org.gnome.SessionManager",
         "Logout",
         {quint32(1)},
         QVariantList{quint32(2)},
         true},
        {"org.kde.ksmserver",
         "org.kde.Shutdown",
         "/Shutdown",
         "org.kde.Shutdown",
         "logout",
         {},
         std::nullopt,
         true},
        {"org.xfce.SessionManager",
         "org.xfce.SessionManager",
         "/org/xfce/SessionManager",
         "org.xfce.Session.Manager",
         "Logout",
         {false, true},
         std::nullopt,
         true},
        {"org.lxqt.session",
         "org.lxqt.session",
         "/LXQtSession",
         "org.lxqt.session",
         "logout",
         {},
         QVariantList{},
         false},
    };
    return desktops;
}

// The first desktop whose session manager runs on the session bus, if any.
const DesktopLogout* runningDesktop(QDBusConnection& sessionBus) {
    // Without a session bus there is no interface object to ask, and logOff() then turns to
    // logind.
    if (!sessionBus.isConnected() || !sessionBus.interface()) {
        return nullptr;
    }
    for (const DesktopLogout& desktop : desktopLogouts()) {
        if (sessionBus.interface()->isServiceRegistered(QString::fromLatin1(desktop.owner))) {
            return &desktop;
        }
    }
    return nullptr;
}

// Waits for the reply, since the caller needs the value to decide. A failed call gives an invalid
// QVariant, which endSystem() reads as an empty string, so an unreadable property does not hold up
// the request.
QVariant readProperty(QDBusConnection& bus, const QString& path, const QString& interface,
                      const QString& name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(Login1, path, Properties, QStringLiteral("Get"));
    get << interface << name;
    const QDBusReply<QDBusVariant> reply = bus.call(get);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QDBusMessage logindCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(Login1, Login1Path, Manager, method);
    call.setArguments(arguments);
    return call;
}

// logind lists what is blocked with colons between. Whole entries are compared: "sleep:shutdown"
// matches, while "sleep:idle" and an empty string do not.
bool holdsShutdown(const QString& blockInhibited) {
    return blockInhibited.split(QLatin1Char(':')).contains(QStringLiteral("shutdown"));
}

} // namespace

void reportRefusal(const char* actionName, const QString& reason) {
    writeDiagnostic(std::string(actionName) + " request refused: " + reason.toStdString());
}

LogindPowerSystem::LogindPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus,
                                     QObject* parent)
    : QObject(parent)
    , systemBus_(std::move(systemBus))
    , sessionBus_(std::move(sessionBus)) {}

// Anything that is not a reboot or a shut-down ends the session.
void LogindPowerSystem::exitWindows(std::uint32_t exitFlags) {
    const bool force = isForced(exitFlags);
    switch (actionOfExitFlags(exitFlags)) {
    case PowerAction::Reboot:
        endSystem("Reboot", QStringLiteral("Reboot"), force);
        return;
    case PowerAction::ShutDown:
        endSystem("ShutDown", QStringLiteral("PowerOff"), force);
        return;
    default:
        logOff(force);
        return;
    }
}

// Force only skips the inhibitor check; the call sent is the same. With "shutdown:sleep" blocked,
// an unforced reboot sends nothing and writes "Reboot request refused: an application is
// inhibiting shutdown (shutdown:sleep)".
void LogindPowerSystem::endSystem(const char* actionName, const QString& method, bool force) {
    if (!force) {
        const QString blocked =
            readProperty(systemBus_, Login1Path, Manager, QStringLiteral("BlockInhibited"))
                .toString();
        if (holdsShutdown(blocked)) {
            reportRefusal(
                actionName,
                QStringLiteral("an application is inhibiting shutdown (%1)").arg(blocked));
            return;
        }
    }
    // The argument is logind's "interactive" flag, which lets the system ask the user to
    // authenticate if the action needs it.
    request(systemBus_, logindCall(method, {true}), actionName);
}

void LogindPowerSystem::logOff(bool force) {
    if (const DesktopLogout* desktop = runningDesktop(sessionBus_)) {
        // A forced log-off needs a forced form: GNOME gets Logout with 2, LXQt its usual call
        // since its forced list is present though empty, while KDE and Xfce have none and fall
        // through to TerminateSession below.
        if (!force || desktop->forcedArguments) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QString::fromLatin1(desktop->service), QString::fromLatin1(desktop->path),
                QString::fromLatin1(desktop->interface), QString::fromLatin1(desktop->method));
            call.setArguments(force ? *desktop->forcedArguments : desktop->arguments);
            if (desktop->replies) {
                request(sessionBus_, call, "LogOff");
            } else {
                sessionBus_.send(call);
            }
            return;
        }
    }
    request(systemBus_, logindCall(QStringLiteral("TerminateSession"), {OwnSession}), "LogOff");
}

void LogindPowerSystem::lockWorkStation() {
    request(systemBus_, logindCall(QStringLiteral("LockSession"), {OwnSession}), "LockWorkStation");
}

// The action name is kept as a bare pointer until the reply comes, so it must outlive the call;
// the callers pass string literals.
void LogindPowerSystem::request(QDBusConnection bus, const QDBusMessage& call,
                                const char* actionName) {
    // Owned by this object, so a reply still pending when it is destroyed is dropped and the
    // handler cannot run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [actionName](QDBusPendingCallWatcher* finished) {
                if (finished->isError()) {
                    const QDBusError error = finished->error();
                    reportRefusal(actionName,
                                  error.name() + QStringLiteral(": ") + error.message());
                }
                // Deleted later because the watcher is still emitting the signal that runs this
                // handler.
                finished->deleteLater();
            });
}

} // namespace lullmark

#include "platform/NativePowerSystem.h"

namespace lullmark {

// Uses the process's shared bus connections. A missing session bus is no obstacle here, as it is
// looked at only when logging off.
std::unique_ptr<PowerSystem> makeNativePowerSystem() {
    return std::make_unique<LogindPowerSystem>(QDBusConnection::systemBus(),
                                               QDBusConnection::sessionBus());
}

} // namespace lullmark
