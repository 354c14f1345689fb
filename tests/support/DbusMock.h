#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

namespace lullmark::testing {

// A private dbus-daemon of its own, never the machine's bus.
class PrivateBus {
public:
    enum class Kind { System, Session };
    explicit PrivateBus(Kind kind);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }
    Kind kind() const { return kind_; }
    QDBusConnection connection() const;

private:
    Kind kind_;
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QString connectionName_;
};

// A python3-dbusmock service on a private bus; every method call it receives is logged.
class MockService {
public:
    // `arguments` go to "python3 -m dbusmock" after the bus option, e.g. {"--template", "logind"}.
    MockService(const PrivateBus& bus, const QString& busName, const QStringList& arguments);
    ~MockService();
    MockService(const MockService&) = delete;
    MockService& operator=(const MockService&) = delete;

    // The calls received so far, one "Method arg arg" a call, in order.
    QStringList calls() const;
    // Calls a method of the org.freedesktop.DBus.Mock interface on `path`.
    void mock(const QString& path, const QString& method, const QVariantList& arguments) const;

private:
    const PrivateBus& bus_;
    QString busName_;
    QTemporaryDir dir_;
    QProcess process_;
};

} // namespace lullmark::testing
