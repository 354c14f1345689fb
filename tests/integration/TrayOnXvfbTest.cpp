// The real program on a real X server (Xvfb) with a window manager, on the three kinds of desktop
// it meets: a StatusNotifierWatcher (mocked on a private session bus, where Qt registers the
// program's icon), an XEmbed tray (trayer), and no notification area at all.

#include "support/Desktop.h"

#include <QDBusMessage>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <utility>

namespace lullmark {
namespace {

using testing::Desktop;
using testing::OpenboxDesktop;
using testing::WindowTitle;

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
        const QString icon = dockedIcon();
        ASSERT_FALSE(icon.isEmpty()) << "the icon never docked";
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

using TrayWithOpenbox = OpenboxDesktop;

// Once back from the tray the window can be minimized from its title bar, where the window
// manager keeps it iconic; a click on the icon must still bring it back. It comes back with one
// button and is brought back with the other: a second press of the same button so soon would be
// a double-click, which shows nothing.
TEST_F(TrayWithOpenbox, AClickOnTheIconRestoresAWindowMinimizedFromItsTitleBar) {
    startXEmbedTray();
    startProgram(false);
    const QString window =
        display.xClient(QStringLiteral("xdotool"), {"search", "--sync", "--name", WindowTitle})
            .trimmed();
    for (const auto& [back, restore] : {std::pair{"3", "1"}, std::pair{"1", "3"}}) {
        SCOPED_TRACE(restore);
        pressMinimize();
        const QString icon = dockedIcon();
        ASSERT_FALSE(icon.isEmpty()) << "the icon never docked";
        display.xdotool({"mousemove", "--window", icon, "8", "8", "click", back});
        ASSERT_TRUE(windowBecomes(QStringLiteral("IsViewable")));
        display.xdotool({"windowminimize", "--sync", window});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return display.windowStateOf(WindowTitle) == QStringLiteral("Iconic"); }, 10000));

        display.xdotool({"mousemove", "--window", icon, "8", "8", "click", restore});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return display.windowStateOf(WindowTitle) == QStringLiteral("Normal") &&
                       display.mapStateOf(WindowTitle) == QStringLiteral("IsViewable") &&
                       activeWindowName() == WindowTitle;
            },
            10000))
            << display.windowStateOf(WindowTitle).toStdString() << ", active: \""
            << activeWindowName().toStdString() << '"';
    }
}

// Brought back from the tray, the window is where it was when it left, though it was moved there
// by a request the window manager carried out its own way; the window manager would otherwise
// place it as a new window.
TEST_F(TrayWithOpenbox, BroughtBackFromTheTrayTheWindowIsWhereItWas) {
    startXEmbedTray();
    startProgram(false);
    const QString window =
        display.xClient(QStringLiteral("xdotool"), {"search", "--sync", "--name", WindowTitle})
            .trimmed();
    display.xdotool({"windowmove", "--sync", window, "230", "170"});
    const auto place = [&] {
        return display.xClient(QStringLiteral("xdotool"), {"getwindowgeometry", window})
            .section(QLatin1Char('\n'), 1, 1)
            .trimmed();
    };
    const QString before = place();
    pressMinimize();
    ASSERT_TRUE(windowBecomes(QStringLiteral("IsUnMapped")));
    const QString icon = dockedIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the icon never docked";
    display.xdotool({"mousemove", "--window", icon, "8", "8", "click", "1"});
    ASSERT_TRUE(windowBecomes(QStringLiteral("IsViewable")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return place() == before; }, 5000))
        << place().toStdString() << ", before: " << before.toStdString();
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
