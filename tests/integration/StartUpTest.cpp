/*
 * Builds the real services and the form inside the test process and checks a forced reboot given
 * on the command line. The request travels over a private system bus to a mocked logind, whose
 * recorded calls are compared. The environment must be set before the services are made, so that
 * they find the private buses.
 */
#include "app/RealServices.h"
#include "support/DbusMock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

using testing::MockService;
using testing::PrivateBus;

// The program as it really starts, on logind's mock: only the buses are private.
TEST(StartUpWithLogind, ForcedRebootFromTheCommandLineThenTheWindowComesUp) {
    PrivateBus systemBus(PrivateBus::Kind::System);
    PrivateBus sessionBus(PrivateBus::Kind::Session);
    MockService logind(systemBus, QStringLiteral("org.freedesktop.login1"),
                       {QStringLiteral("--template"), QStringLiteral("logind")});
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", systemBus.address().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus.address().toUtf8());
    // Inherited from outside, this variable could have requests printed, and the mock would record
    // none.
    qunsetenv("LULLMARK_POWER");

    QTemporaryDir home;
    const QString ini = home.filePath(QStringLiteral("Lullmark 2.1.ini"));
    RealServices services(ini);
    Form1 form(services.forForm(home.path().toStdString(), "/reboot /force"));
    form.Form_Load();
    form.show();

    EXPECT_TRUE(QTest::qWaitFor([&] { return !logind.calls().filter("Reboot").isEmpty(); }, 5000));
    // Leaves time for a second Reboot call, which the exact comparison below would then catch.
    QTest::qWait(200);
    EXPECT_EQ(logind.calls().filter(QStringLiteral("Reboot")),
              QStringList{QStringLiteral("Reboot True")});
    EXPECT_TRUE(logind.calls().filter(QStringLiteral("BlockInhibited")).isEmpty())
        << "a forced reboot does not look at inhibitors";
    EXPECT_TRUE(form.isVisible());
    QFile settings(ini);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains(home.path().toUtf8())) << "start-up went on to the end";
}

} // namespace
} // namespace lullmark
