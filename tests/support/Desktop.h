#pragma once

// The built program on a real X server (Xvfb) with a window manager and a private session bus;
// the notification area is the test's. Each test runs its own copy of the program, which keeps
// its schedule beside it, with its own settings and runtime folder.

#include "support/DbusMock.h"
#include "support/FileBytes.h"
#include "support/VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lullmark::testing {

inline const QString WindowTitle = QStringLiteral("Lullmark 2.1 - Lullmark Software ");
inline const QString Watcher = QStringLiteral("org.kde.StatusNotifierWatcher");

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

class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(QFile::copy(QStringLiteral(LULLMARK_BINARY), programPath()));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner));
        startWindowManager();
    }
    void TearDown() override {
        program.kill();
        program.waitForFinished(5000);
    }

    virtual void startWindowManager() {
        ASSERT_TRUE(twmConfig.open());
        twmConfig.write("RandomPlacement\nUsePPosition \"on\"\nTitleFont \"fixed\"\n"
                        "ResizeFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\n"
                        "IconManagerFont \"fixed\"\n");
        twmConfig.flush();
        windowManager =
            std::make_unique<OnDisplay>(display.name(), QStringLiteral("twm"),
                                        QStringList{QStringLiteral("-f"), twmConfig.fileName()});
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
    // The program's icon once the XEmbed tray shows it, or empty when it never did.
    QString dockedIcon() const {
        QString icon;
        (void)QTest::qWaitFor(
            [&] {
                icon = display.trayIconWindow();
                return !icon.isEmpty();
            },
            20000);
        return icon;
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

    QString programPath() const { return home.filePath(QStringLiteral("lullmark")); }
    // Without a runtime folder, as under su, runuser or cron: Qt then falls back to
    // TMPDIR/runtime-<user>, which here is the test's "tmp" folder.
    bool withoutRuntimeFolder = false;
    QString schedulePath() const { return home.filePath(QStringLiteral("rebootdata.qv")); }
    QProcessEnvironment programEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus.address());
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), sessionBus.address());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           home.filePath(QStringLiteral("runtime")));
        if (withoutRuntimeFolder) {
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            environment.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
        }
        environment.insert(QStringLiteral("LULLMARK_POWER"), QStringLiteral("print"));
        return environment;
    }
    // Standard output is the test's to read; standard error goes to the test's own.
    void startProcess(QProcess& process, const QStringList& arguments) const {
        process.setProcessEnvironment(programEnvironment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(programPath(), arguments);
    }
    void startProgram(bool runMinimized) {
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("Lullmark")));
        ASSERT_TRUE(writeFileBytes(config.filePath(QStringLiteral("Lullmark/Lullmark 2.1.ini")),
                                   runMinimized ? "[Runit]\nRunMinimized=True\n" : ""));
        startProcess(program, {});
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
    QTemporaryDir home;
    QProcess program;
};

// openbox minimizes and activates windows as today's desktops do (twm knows neither).
class OpenboxDesktop : public Desktop {
protected:
    void startWindowManager() override {
        windowManager = std::make_unique<OnDisplay>(display.name(), QStringLiteral("openbox"),
                                                    QStringList{QStringLiteral("--sm-disable")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return display.hasWindowManager(); }, 20000))
            << "openbox never took the screen";
    }
    // The window that has the keyboard and is marked active, as the window manager tells it.
    QString activeWindowName() const {
        return display
            .xClient(QStringLiteral("xdotool"),
                     {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
            .section(QLatin1Char('\n'), 0, 0);
    }
};

} // namespace lullmark::testing
