// The real program on a real X server (Xvfb) with a window manager, on the three kinds of desktop
// it meets: a StatusNotifierWatcher (mocked on a private session bus, where Qt registers the
// program's icon), an XEmbed tray (trayer), and no notification area at all.

#include "support/DbusMock.h"
#include "support/FileBytes.h"
#include "support/VirtualDisplay.h"

#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lullmark {
namespace {

using testing::MockService;
using testing::PrivateBus;
using testing::VirtualDisplay;

const QString WindowTitle = QStringLiteral("Lullmark 2.1 - Lullmark Software ");
const QString Watcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// A program kept running on the display for the length of a test.
class OnDisplay {
public:
    OnDisplay(const QString& display, const QString& program, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(program, arguments);
        process_.waitForStarted(10000);
    }
    ~OnDisplay() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

// A desktop: display, window manager and session bus; the notification area is the test's.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(twmConfig.open());
        twmConfig.write("RandomPlacement\nUsePPosition \"on\"\nTitleFont \"fixed\"\n"
                        "ResizeFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\n"
                        "IconManagerFont \"fixed\"\n");
        twmConfig.flush();
        windowManager =
            std::make_unique<OnDisplay>(display.name(), QStringLiteral("twm"),
                                        QStringList{QStringLiteral("-f"), twmConfig.fileName()});
    }
    void TearDown() override {
        program.kill();
        program.waitForFinished(5000);
    }

    void startWatcher() {
        watcher = std::make_unique<MockService>(
            sessionBus, Watcher, QStringList{Watcher, "/StatusNotifierWatcher", Watcher});
        const QString path = QStringLiteral("/StatusNotifierWatcher");
        watcher->mock(path, QStringLiteral("AddProperty"),
                      {QString(), QStringLiteral("IsStatusNotifierHostRegistered"), true});
        watcher->mock(path, QStringLiteral("AddProperty"),
                      {QString(), QStringLiteral("ProtocolVersion"), 0});
        watcher->mock(path, QStringLiteral("AddProperty"),
                      {QString(), QStringLiteral("RegisteredStatusNotifierItems"), QStringList()});
        for (const char* method : {"RegisterStatusNotifierItem", "RegisterStatusNotifierHost"}) {
            watcher->mock(
                path, QStringLiteral("AddMethod"),
                {QString(), QString::fromUtf8(method), QStringLiteral("s"), QString(), QString()});
        }
    }
    void startXEmbedTray() {
        tray = std::make_unique<OnDisplay>(display.name(), QStringLiteral("trayer"),
                                           QStringList{"--edge", "bottom", "--align", "left",
                                                       "--widthtype", "pixel", "--width", "100",
                                                       "--height", "32"});
        // The program asks once, as it starts, whether there is a tray to dock in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return display.hasSystemTray(); }, 20000))
            << "trayer never took the tray";
    }
    // The window comes back for a click that shows it and stays away otherwise; then the program
    // ends for the next click.
    template <typename Click> void expectWhatTheClickShows(const Click& click) {
        if (click.showsWindow) {
            EXPECT_TRUE(windowBecomes(QStringLiteral("IsViewable")));
        } else {
            QTest::qWait(1000);
            EXPECT_NE(display.mapStateOf(WindowTitle), QStringLiteral("IsViewable"));
        }
        program.kill();
        program.waitForFinished(5000);
    }
    QStringList registrations() const {
        return watcher->calls().filter(QStringLiteral("RegisterStatusNotifierItem"));
    }
    // The icon's name on the session bus, once Qt has registered it with the watcher after the
    // registrations seen before.
    QString registeredItem(qsizetype before) const {
        QString item;
        (void)QTest::qWaitFor(
            [&] {
                const QStringList calls = registrations();
                if (calls.size() > before) {
                    item = calls.last().section(QLatin1Char('"'), 1, 1);
                }
                return !item.isEmpty();
            },
            20000);
        return item;
    }

    void startProgram(bool runMinimized) {
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Lullmark")));
        ASSERT_TRUE(
            testing::writeFileBytes(config.filePath(QStringLiteral("Lullmark/Lullmark 2.1.ini")),
                                    runMinimized ? "[Runit]\nRunMinimized=True\n" : ""));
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
    }
    bool windowBecomes(const QString& mapState) const {
        return QTest::qWaitFor([&] { return display.mapStateOf(WindowTitle) == mapState; }, 10000);
    }
    // Space on the button that has the focus when the window opens: "Minimize".
    void pressMinimize() {
        ASSERT_TRUE(windowBecomes(QStringLiteral("IsViewable")));
        display.xdotool({"search", "--sync", "--name", WindowTitle, "windowfocus", "--sync"});
        QTest::qWait(300);
        display.xdotool({"key", "space"});
    }

    VirtualDisplay display;
    PrivateBus sessionBus{PrivateBus::Kind::Session};
    QTemporaryFile twmConfig;
    std::unique_ptr<OnDisplay> windowManager;
    std::unique_ptr<MockService> watcher;
    std::unique_ptr<OnDisplay> tray;
    QTemporaryDir config;
    QProcess program;
};

struct IconClick {
    const char* button;
    const char* itemMethod; // the StatusNotifierItem call a host makes for it
    int xButton;            // the X button pressed on an XEmbed icon
    bool showsWindow;
};

const IconClick IconClicks[] = {
    {"left", "Activate", 1, true},
    {"right", "ContextMenu", 3, true},
    {"middle", "SecondaryActivate", 2, false},
};

using TrayOnXvfb = Desktop;

TEST_F(TrayOnXvfb, StartedMinimizedTheWindowStaysHiddenUntilTheIconIsClicked) {
    startWatcher();
    for (const IconClick& click : IconClicks) {
        SCOPED_TRACE(click.button);
        const qsizetype before = registrations().size();
        startProgram(true);
        const QString item = registeredItem(before);
        ASSERT_FALSE(item.isEmpty()) << "the icon was never registered";
        QTest::qWait(500);
        EXPECT_NE(display.mapStateOf(WindowTitle), QStringLiteral("IsViewable"))
            << "the window must not show at start";

        QDBusMessage call = QDBusMessage::createMethodCall(
            item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), QString::fromUtf8(click.itemMethod));
        call << 10 << 10;
        const QDBusMessage reply = sessionBus.connection().call(call);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        expectWhatTheClickShows(click);
    }
}

TEST_F(TrayOnXvfb, AnXEmbedTrayHoldsTheIconAndItsClicksBringTheWindowBack) {
    startXEmbedTray();
    for (const IconClick& click : IconClicks) {
        SCOPED_TRACE(click.button);
        startProgram(true);
        QString icon;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                icon = display.trayIconWindow();
                return !icon.isEmpty();
            },
            20000))
            << "the icon never docked";
        EXPECT_NE(display.mapStateOf(WindowTitle), QStringLiteral("IsViewable"));

        display.xdotool(
            {"mousemove", "--window", icon, "8", "8", "click", QString::number(click.xButton)});
        expectWhatTheClickShows(click);
        EXPECT_TRUE(QTest::qWaitFor([&] { return display.trayIconWindow().isEmpty(); }, 10000));
    }
}

TEST_F(TrayOnXvfb, WithATrayMinimizeHidesTheWindow) {
    startXEmbedTray();
    startProgram(false);
    pressMinimize();
    EXPECT_TRUE(windowBecomes(QStringLiteral("IsUnMapped")));
    EXPECT_NE(display.windowStateOf(WindowTitle), QStringLiteral("Iconic"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !display.trayIconWindow().isEmpty(); }, 10000));
}

// With nowhere to put an icon the window goes to the task bar, where the user finds it again.
using NoNotificationArea = Desktop;

TEST_F(NoNotificationArea, MinimizeIconifiesTheWindowAndNeverWithdrawsIt) {
    startProgram(false);
    pressMinimize();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return display.windowStateOf(WindowTitle) == QStringLiteral("Iconic"); }, 10000))
        << display.windowStateOf(WindowTitle).toStdString();
}

TEST_F(NoNotificationArea, MinimizeOnStartUpStartsIconified) {
    startProgram(true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return display.windowStateOf(WindowTitle) == QStringLiteral("Iconic"); }, 20000))
        << display.windowStateOf(WindowTitle).toStdString();
}

} // namespace
} // namespace lullmark
