// The real program on a real X server (Xvfb) with a notification area: a StatusNotifierWatcher
// mocked on a private session bus, where Qt registers the program's icon.

#include "support/DbusMock.h"
#include "support/FileBytes.h"
#include "support/VirtualDisplay.h"

#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

using testing::MockService;
using testing::PrivateBus;
using testing::VirtualDisplay;

const QString WindowTitle = QStringLiteral("Lullmark 2.1 - Lullmark Software ");
const QString Watcher = QStringLiteral("org.kde.StatusNotifierWatcher");

TEST(TrayOnXvfb, StartedMinimizedTheWindowStaysHiddenUntilTheIconIsClicked) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    PrivateBus sessionBus(PrivateBus::Kind::Session);
    MockService watcher(sessionBus, Watcher,
                        {Watcher, QStringLiteral("/StatusNotifierWatcher"), Watcher});
    const QString path = QStringLiteral("/StatusNotifierWatcher");
    watcher.mock(path, QStringLiteral("AddProperty"),
                 {QString(), QStringLiteral("IsStatusNotifierHostRegistered"), true});
    watcher.mock(path, QStringLiteral("AddProperty"),
                 {QString(), QStringLiteral("ProtocolVersion"), 0});
    watcher.mock(path, QStringLiteral("AddProperty"),
                 {QString(), QStringLiteral("RegisteredStatusNotifierItems"), QStringList()});
    for (const char* method : {"RegisterStatusNotifierItem", "RegisterStatusNotifierHost"}) {
        watcher.mock(
            path, QStringLiteral("AddMethod"),
            {QString(), QString::fromUtf8(method), QStringLiteral("s"), QString(), QString()});
    }

    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Lullmark")));
    ASSERT_TRUE(
        testing::writeFileBytes(config.filePath(QStringLiteral("Lullmark/Lullmark 2.1.ini")),
                                "[Runit]\nRunMinimized=True\n"));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus.address());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), sessionBus.address());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(LULLMARK_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QString item;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList calls =
                watcher.calls().filter(QStringLiteral("RegisterStatusNotifierItem"));
            if (!calls.isEmpty()) {
                item = calls.first().section(QLatin1Char('"'), 1, 1);
            }
            return !item.isEmpty();
        },
        20000))
        << "the icon was never registered";
    QTest::qWait(500);
    EXPECT_NE(display.mapStateOf(WindowTitle), QStringLiteral("IsViewable"))
        << "the window must not show at start";

    QDBusMessage click = QDBusMessage::createMethodCall(
        item.isEmpty() ? QStringLiteral("org.kde.StatusNotifierItem") : item,
        QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
        QStringLiteral("Activate"));
    click << 10 << 10;
    const QDBusMessage reply = sessionBus.connection().call(click);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return display.mapStateOf(WindowTitle) == QStringLiteral("IsViewable"); }, 10000))
        << "a left click on the icon brings the window up";

    program.kill();
    program.waitForFinished(5000);
}

} // namespace
} // namespace lullmark
