#pragma once

#include "platform/PowerSystem.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantList>

namespace lullmark {

// Power actions through systemd-logind on the system bus, and log-off through the desktop's
// session manager where one runs on the session bus. Requests go out asynchronously; a
// refusal becomes one line on standard error.
class LogindPowerSystem : public QObject, public PowerSystem {
    Q_OBJECT
public:
    LogindPowerSystem(QDBusConnection systemBus, QDBusConnection sessionBus,
                      QObject* parent = nullptr);

    // logind asks polkit per request; there is no privilege to switch on beforehand.
    void enableShutdownPrivilege() override {}
    void exitWindows(std::uint32_t exitFlags) override;
    void lockWorkStation() override;

private:
    void endSystem(const char* actionName, const QString& method, bool force);
    void logOff(bool force);
    // The caller's own logind session, by process, else from the environment.
    QString ownSessionId();
    void request(QDBusConnection bus, const QString& service, const QString& path,
                 const QString& interface, const QString& method, const QVariantList& arguments,
                 const char* actionName);

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
};

// Writes "lullmark: <action> request refused: <reason>" to standard error.
void reportRefusal(const char* actionName, const QString& reason);

} // namespace lullmark
