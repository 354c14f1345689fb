#include "platform/logind/LogindPowerSystem.h"

#include "power/PowerAction.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QString>

#include <iostream>

namespace lullmark {
namespace {

const QString Login1 = QStringLiteral("org.freedesktop.login1");
const QString Login1Path = QStringLiteral("/org/freedesktop/login1");
const QString Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString GnomeSession = QStringLiteral("org.gnome.SessionManager");
const QString GnomeSessionPath = QStringLiteral("/org/gnome/SessionManager");

// GNOME's Logout modes: 1 = no confirmation, 2 = also ignore inhibitors.
constexpr quint32 LogoutNoConfirmation = 1;
constexpr quint32 LogoutForce = 2;

QVariant readProperty(QDBusConnection& bus, const QString& path, const QString& interface,
                      const QString& name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(Login1, path, Properties, QStringLiteral("Get"));
    get << interface << name;
    const QDBusReply<QDBusVariant> reply = bus.call(get);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

bool holdsShutdown(const QString& blockInhibited) {
    return blockInhibited.split(QLatin1Char(':')).contains(QStringLiteral("shutdown"));
}

} // namespace

void reportRefusal(const char* actionName, const QString& reason) {
    std::cerr << "lullmark: " << actionName << " request refused: " << reason.toStdString()
              << std::endl;
}

LogindPowerSystem::LogindPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus,
                                     QObject* parent)
    : QObject(parent)
    , systemBus_(std::move(systemBus))
    , sessionBus_(std::move(sessionBus)) {}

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
    request(systemBus_, Login1, Login1Path, Manager, method, {true}, actionName);
}

void LogindPowerSystem::logOff(bool force) {
    const bool desktopSession = sessionBus_.isConnected() && sessionBus_.interface() &&
                                sessionBus_.interface()->isServiceRegistered(GnomeSession);
    if (desktopSession) {
        const quint32 mode = force ? LogoutForce : LogoutNoConfirmation;
        request(sessionBus_, GnomeSession, GnomeSessionPath, GnomeSession, QStringLiteral("Logout"),
                {mode}, "LogOff");
        return;
    }
    const QString session = ownSessionId();
    if (session.isEmpty()) {
        reportRefusal("LogOff", QStringLiteral("no login session to end"));
        return;
    }
    request(systemBus_, Login1, Login1Path, Manager, QStringLiteral("TerminateSession"), {session},
            "LogOff");
}

void LogindPowerSystem::lockWorkStation() {
    const QString session = ownSessionId();
    if (session.isEmpty()) {
        reportRefusal("LockWorkStation", QStringLiteral("no login session to lock"));
        return;
    }
    request(systemBus_, Login1, Login1Path, Manager, QStringLiteral("LockSession"), {session},
            "LockWorkStation");
}

QString LogindPowerSystem::ownSessionId() {
    QDBusMessage byPid = QDBusMessage::createMethodCall(Login1, Login1Path, Manager,
                                                        QStringLiteral("GetSessionByPID"));
    byPid << static_cast<quint32>(QCoreApplication::applicationPid());
    const QDBusReply<QDBusObjectPath> path = systemBus_.call(byPid);
    if (path.isValid()) {
        const QString id =
            readProperty(systemBus_, path.value().path(), SessionInterface, QStringLiteral("Id"))
                .toString();
        if (!id.isEmpty()) {
            return id;
        }
    }
    return qEnvironmentVariable("XDG_SESSION_ID");
}

void LogindPowerSystem::request(QDBusConnection bus, const QString& service, const QString& path,
                                const QString& interface, const QString& method,
                                const QVariantList& arguments, const char* actionName) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [actionName](QDBusPendingCallWatcher* finished) {
                if (finished->isError()) {
                    const QDBusError error = finished->error();
                    reportRefusal(actionName,
                                  error.name() + QStringLiteral(": ") + error.message());
                }
                finished->deleteLater();
            });
}

} // namespace lullmark

#include "platform/NativePowerSystem.h"

namespace lullmark {

std::unique_ptr<PowerSystem> makeNativePowerSystem() {
    return std::make_unique<LogindPowerSystem>(QDBusConnection::systemBus(),
                                               QDBusConnection::sessionBus());
}

} // namespace lullmark
