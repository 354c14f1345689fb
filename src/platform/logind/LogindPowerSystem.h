#pragma once

#include "platform/PowerSystem.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

namespace lullmark {

// Power actions through systemd-logind on the system bus, and log-off through the desktop's
// own session manager where one runs on the session bus (logind ends the session elsewhere,
// and where the desktop has no forced log-off). Requests go out asynchronously; a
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
    void request(QDBusConnection bus, const QDBusMessage& call, const char* actionName);

    QDBusConnection systemBus_;
    QDBusConnection sessionBus_;
};

// Writes "<action> request refused: <reason>" as a diagnostic line.
void reportRefusal(const char* actionName, const QString& reason);

} // namespace lullmark
