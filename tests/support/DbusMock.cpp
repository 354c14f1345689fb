/*
 * Starts a dbus-daemon configured from a temporary folder, and python3 dbusmock processes attached
 * to it, for tests that need a bus of their own. The bus has to be built first and outlive its
 * mock services, which keep a reference to it and reach it again for each mock call. Both
 * constructors block until their process can be used and throw when it cannot; the destructors end
 * the processes. Set-up calls travel over the bus, while the record of received calls comes back
 * through a log file.
 */
#include "support/DbusMock.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <stdexcept>

namespace lullmark::testing {
namespace {

// Throwing from a constructor skips that class's own destructor, but the members already built are
// still destroyed, and a QProcess member kills its program then.
void require(bool condition, const QString& what) {
    if (!condition) {
        throw std::runtime_error(what.toStdString());
    }
}

// The open policy lets every client own any name and call any other, which a bus otherwise
// restricts, above all one of type system. With tmpdir the daemon picks its own socket name inside
// the folder.
QString busConfig(PrivateBus::Kind kind, const QString& dir) {
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                          "Configuration 1.0//EN\" "
                          "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                          "<busconfig><type>%1</type><listen>unix:tmpdir=%2</listen>"
                          "<policy context=\"default\"><allow send_destination=\"*\"/>"
                          "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
        .arg(kind == PrivateBus::Kind::System ? QStringLiteral("system")
                                              : QStringLiteral("session"),
             dir);
}

} // namespace

// Qt keeps connections by name across the whole process, so a fresh UUID keeps two buses in one
// test apart.
PrivateBus::PrivateBus(Kind kind)
    : kind_(kind)
    , connectionName_(QUuid::createUuid().toString()) {
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    require(file.open(QIODevice::WriteOnly), QStringLiteral("cannot write ") + config);
    file.write(busConfig(kind, dir_.path()).toUtf8());
    // Closing flushes the buffered text, so the daemon finds the whole configuration when it
    // starts.
    file.close();

    // Without forking, the daemon stays this QProcess's child, so the destructor's kill reaches
    // it. Its address goes to descriptor 1, standard output, which is read below.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    require(daemon_.waitForStarted(10000), QStringLiteral("dbus-daemon did not start"));
    require(daemon_.waitForReadyRead(10000), QStringLiteral("dbus-daemon gave no address"));
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    // Qt would otherwise keep the named connection after this object is gone.
    QDBusConnection::disconnectFromBus(connectionName_);
    daemon_.kill();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connection() const {
    // The first call opens the connection; later ones get the same one back, because the name is
    // already known to Qt.
    return QDBusConnection::connectToBus(address_, connectionName_);
}

MockService::MockService(const PrivateBus& bus, const QString& busName,
                         const QStringList& arguments)
    : bus_(bus)
    , busName_(busName) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(bus.kind() == PrivateBus::Kind::System
                           ? QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS")
                           : QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       bus.address());
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own Python has the dbus module; another python3 first on PATH may not.
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock"),
                               bus.kind() == PrivateBus::Kind::System ? QStringLiteral("--system")
                                                                      : QStringLiteral("--session"),
                               QStringLiteral("-l"), dir_.filePath(QStringLiteral("calls.log"))} +
                       arguments);
    require(process_.waitForStarted(10000), QStringLiteral("dbusmock did not start"));

    // A started process does not own its bus name yet, so the bus is asked every 20 ms, for up to
    // 20 seconds. Once the constructor returns, callers can use the name at once.
    const QDeadlineTimer deadline(20000);
    QDBusConnection connection = bus.connection();
    while (!connection.interface()->isServiceRegistered(busName)) {
        require(!deadline.hasExpired() && process_.state() == QProcess::Running,
                QStringLiteral("dbusmock never took ") + busName);
        QThread::msleep(20);
    }
}

MockService::~MockService() {
    process_.terminate();
    // Terminating asks the mock to end by itself; after 5 seconds it is killed.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QStringList MockService::calls() const {
    QFile log(dir_.filePath(QStringLiteral("calls.log")));
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList calls;
    // Anchored at the start, so only the leading time goes and numeric arguments stay: "12.5 Ping
    // 7" becomes "Ping 7".
    static const QRegularExpression timestamp(QStringLiteral("^[0-9.]+ "));
    for (const QByteArray& line : log.readAll().split('\n')) {
        // Splitting after the final newline leaves an empty last piece, which is no call.
        if (!line.isEmpty()) {
            calls << QString::fromUtf8(line).remove(timestamp);
        }
    }
    return calls;
}

void MockService::mock(const QString& path, const QString& method,
                       const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        busName_, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(arguments);
    // This blocks until the reply comes, so the change is in place when the method returns; an
    // error or a timeout gives another message type and throws.
    const QDBusMessage reply = bus_.connection().call(call);
    require(reply.type() == QDBusMessage::ReplyMessage,
            QStringLiteral("mock call %1 failed: %2").arg(method, reply.errorMessage()));
}

} // namespace lullmark::testing
