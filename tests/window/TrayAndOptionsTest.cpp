/*
 * Drives the whole form through its menus, buttons and tray icon, then checks what the user would
 * see and what was stored, shown or launched. The form reads its settings as it starts, so a test
 * about a stored value sets it before startForm(), or before Form_Load() where the start itself is
 * watched. Where a test runs several cases on one form, each round has to bring the window back or
 * hide it anew, or the next round would pass or fail on what the last one left.
 */
#include "window/FormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace lullmark {
namespace {

class TrayAndOptionsTest : public FormFixture {
protected:
    // "menu": File, Minimize; "button": the Main Menu's "Minimize".
    void minimizeBy(const std::string& road) {
        if (road == "menu") {
            child<QAction>("MinimizeMenu")->trigger();
        } else {
            QTest::mouseClick(child<QPushButton>("Command10"), Qt::LeftButton);
        }
    }
};

TEST_F(TrayAndOptionsTest, MinimizeHidesToTheTrayAndAPressBringsTheWindowBack) {
    startForm();
    // The second round meets an icon that already exists, which is what the count after the loop
    // needs.
    for (const char* road : {"menu", "button"}) {
        minimizeBy(road);
        EXPECT_FALSE(form->isVisible()) << road;
        // Fatal, because the lines below use the pointer.
        ASSERT_NE(form->trayIcon(), nullptr);
        EXPECT_TRUE(form->trayIcon()->isVisible());
        EXPECT_EQ(form->trayIcon()->toolTip(), QStringLiteral("Lullmark 2.1 - Lullmark Software"));
        // QIcon has no equality operator; equal cache keys mean that both icons share the same
        // image data.
        EXPECT_EQ(form->trayIcon()->icon().cacheKey(), form->windowIcon().cacheKey());
        EXPECT_TRUE(child<QTimer>("TimerData")->isActive()) << "the schedule goes on";

        // The activation goes straight to the form's handler, so no real tray has to be clicked.
        form->Form_TrayActivated(QSystemTrayIcon::Trigger);
        EXPECT_TRUE(form->isVisible()) << road;
        EXPECT_TRUE(form->trayIcon()->isVisible()) << "the icon stays";
    }
    EXPECT_EQ(form->findChildren<QSystemTrayIcon*>().size(), 1) << "one icon, however often";
}

TEST_F(TrayAndOptionsTest, OnlyLeftAndRightButtonPressesShowTheWindow) {
    startForm();
    const std::vector<std::pair<QSystemTrayIcon::ActivationReason, bool>> reasons{
        {QSystemTrayIcon::Trigger, true},
        {QSystemTrayIcon::Context, true},
        {QSystemTrayIcon::DoubleClick, false},
        {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::Unknown, false}};
    for (const auto& [reason, shows] : reasons) {
        // Hides the window again in each round. Without this, DoubleClick would find the window
        // still shown by Context and its expected false would fail.
        form->Minmizeapplication();
        form->Form_TrayActivated(reason);
        EXPECT_EQ(form->isVisible(), shows) << reason;
    }
}

// Without a notification area no icon could bring the window back.
TEST_F(TrayAndOptionsTest, WithoutANotificationAreaMinimizeLeavesTheWindowInTheTaskBar) {
    notificationArea = false;
    startForm();
    for (const char* road : {"menu", "button"}) {
        minimizeBy(road);
        // Qt counts a minimized window as visible and a hidden one as not, so this check and the
        // next together tell the task bar from the tray.
        EXPECT_TRUE(form->isVisible()) << road;
        EXPECT_TRUE(form->isMinimized()) << road;
        EXPECT_FALSE(form->isHiddenToTray()) << road;
        EXPECT_EQ(form->trayIcon(), nullptr) << road;
        EXPECT_TRUE(child<QTimer>("TimerData")->isActive()) << "the schedule goes on";
        // Otherwise the window would still be minimized from the menu round, and the button round
        // would prove nothing.
        form->showNormal();
    }
}

TEST_F(TrayAndOptionsTest, WithoutANotificationAreaRunMinimizedStartsInTheTaskBar) {
    notificationArea = false;
    settings.set("Runit", "RunMinimized", "True");
    startForm();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(form->trayIcon(), nullptr);
    // The folder is stored after the minimize step, so finding it here shows that minimizing did
    // not end the start-up early.
    EXPECT_EQ(settings.get("Location", "Path"), folder()) << "the start-up went on";
}

TEST_F(TrayAndOptionsTest, AMinimizeFromTheTitleBarAddsNoIcon) {
    startForm();
    form->showMinimized();
    // Gives the form time to react to the change of window state before the icon is looked for.
    QTest::qWait(10);
    EXPECT_EQ(form->trayIcon(), nullptr);
}

TEST_F(TrayAndOptionsTest, FirstStartWithAnEmptyStore) {
    startForm();
    EXPECT_FALSE(child<QAction>("MinizeonStartup")->isChecked());
    EXPECT_TRUE(child<QAction>("ShowRebootScheduleM")->isChecked());
    EXPECT_TRUE(child<QAction>("ShowShowRebootNowM")->isChecked());
    EXPECT_TRUE(child<QAction>("WarnBeforeActingM")->isChecked());
    EXPECT_EQ(child<QCheckBox>("Check27")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(form->isVisible());
    // Compares the full list of writes: the defaults checked above are used but not stored.
    EXPECT_EQ(settings.writes, std::vector<std::string>{"Location/Path=" + folder()});
}

TEST_F(TrayAndOptionsTest, CheckMarkItemsStoreTrueAndFalseAtOnce) {
    startForm();
    const std::vector<std::pair<const char*, const char*>> items{
        {"MinizeonStartup", "RunMinimized"},
        {"ShowRebootScheduleM", "ShowRebootScheduleM"},
        {"ShowShowRebootNowM", "ShowShowRebootNowM"},
        {"WarnBeforeActingM", "WarnBeforeActing"}};
    for (const auto& [item, key] : items) {
        // Works for items that start either way: RunMinimized goes from off to "True" and back to
        // "False", the others from on to "False" and back to "True".
        const bool before = child<QAction>(item)->isChecked();
        child<QAction>(item)->trigger();
        EXPECT_EQ(settings.get("Runit", key), before ? "False" : "True") << item;
        child<QAction>(item)->trigger();
        EXPECT_EQ(settings.get("Runit", key), before ? "True" : "False") << item;
    }
    // Two triggers leave each item as it began, and switching on the start-up item does not hide
    // the running window.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(child<QWidget>("FrameWhen")->isVisible());
    EXPECT_TRUE(child<QWidget>("FrameNow")->isVisible());
}

TEST_F(TrayAndOptionsTest, StoredYesNoValuesReadInAnyForm) {
    const std::vector<std::pair<const char*, bool>> values{
        {"True", true}, {"TRUE", true},   {"true", true},    {"1", true}, {"-1", true},
        {"0", false},   {"False", false}, {"garbage", true}, {"", true}};
    for (const auto& [text, checked] : values) {
        // The names differ in case from those the form writes. The rows expecting false prove that
        // they are found, since a missed lookup would give the default, true.
        settings.set("RUNIT", "showshowrebootnowm", text);
        startForm();
        EXPECT_EQ(child<QAction>("ShowShowRebootNowM")->isChecked(), checked) << '"' << text << '"';
        // The frame stays visible even in the rounds that leave its item unchecked.
        EXPECT_TRUE(child<QWidget>("FrameNow")->isVisible());
    }
}

TEST_F(TrayAndOptionsTest, TheForceBoxStartsFromItsStoredValue) {
    // The stored numbers are not Qt's own: here 1 is checked and 2 partial, while Qt::Checked is 2
    // and Qt::PartiallyChecked is 1, so a plain cast would swap them. Numbers outside 0 to 2 and
    // text that is no number give unchecked.
    const std::vector<std::pair<const char*, Qt::CheckState>> values{
        {"1", Qt::Checked},   {"0", Qt::Unchecked},  {"2", Qt::PartiallyChecked},
        {"3", Qt::Unchecked}, {"-1", Qt::Unchecked}, {"abc", Qt::Unchecked}};
    for (const auto& [text, state] : values) {
        settings.set("options", "c2", text);
        startForm();
        EXPECT_EQ(child<QCheckBox>("Check27")->checkState(), state) << text;
    }
}

TEST_F(TrayAndOptionsTest, TheUsersForceBoxIsRemembered) {
    startForm();
    QTest::mouseClick(child<QCheckBox>("Check27"), Qt::LeftButton);
    EXPECT_EQ(settings.get("Options", "C2"), "1");
    QTest::mouseClick(child<QCheckBox>("Check27"), Qt::LeftButton);
    EXPECT_EQ(settings.get("Options", "C2"), "0");
    startForm("/reboot /force");
    EXPECT_EQ(settings.get("Options", "C2"), "0") << "the command line's force is not stored";
}

// Runs a callback at the moment the watched object gets its hide event, so a test can look at the
// state in the middle of a start-up.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(std::function<void()> onHide)
        : onHide_(std::move(onHide)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            onHide_();
        }
        // False passes the event on, so watching does not change what the form does.
        return false;
    }

private:
    std::function<void()> onHide_;
};

TEST_F(TrayAndOptionsTest, RunMinimizedStartsInTheTrayAfterTheScheduleBeforeTheFolder) {
    settings.set("Runit", "RunMinimized", "True");
    // Builds the form without loading it, which leaves room to install the watcher before
    // Form_Load() runs.
    makeForm();
    bool checked = false;
    HideWatcher watcher([&] {
        checked = true;
        EXPECT_EQ(child<QComboBox>("Combo17")->count(), 12) << "after the choice lists";
        EXPECT_EQ(settings.get("Location", "Path"), "<absent>") << "before the folder";
    });
    form->show(); // so that hiding it sends the event watched for
    form->installEventFilter(&watcher);
    form->Form_Load();
    // The checks in the callback count for nothing if it never ran.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(form->isHiddenToTray());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->trayIcon()->isVisible());
    EXPECT_EQ(settings.get("Location", "Path"), folder());
}

TEST_F(TrayAndOptionsTest, AboutIsTheSameOnItsThreeRoads) {
    startForm();
    child<QAction>("AboutM")->trigger();
    child<QAction>("AboutMenu")->trigger();
    QTest::mouseClick(child<QPushButton>("Command14"), Qt::LeftButton);
    // Fatal, because the loop and the last check read the first box.
    ASSERT_EQ(boxes.shown.size(), 3u);
    for (const auto& box : boxes.shown) {
        EXPECT_EQ(box.prompt, boxes.shown[0].prompt);
        EXPECT_EQ(box.title, "Lullmark 2.1 - Lullmark Software");
    }
    // rfind with position 0 matches at the very start or not at all, so this tests a prefix.
    EXPECT_EQ(boxes.shown[0].prompt.rfind("Lullmark 2.1\r\n", 0), 0u);
}

TEST_F(TrayAndOptionsTest, HelpOpensThePageOnBothRoads) {
    startForm();
    child<QAction>("HelpMMMMM")->trigger();
    QTest::mouseClick(child<QPushButton>("Command11"), Qt::LeftButton);
    // Two equal entries: each road opens the page exactly once.
    EXPECT_EQ(launcher.urls, std::vector<std::string>(2, "file:///help.html"));
}

TEST_F(TrayAndOptionsTest, SetServiceStartsTheBatchFileInTheProgramFolder) {
    startForm();
    // The answer must be waiting before the trigger, which asks its question while it runs.
    boxes.answers = {Answer::Yes};
    clock.secondsPerReading = 1;
    child<QAction>("SetServiceM")->trigger();
    EXPECT_EQ(launcher.programs, std::vector<std::string>{folder() + "/installs.bat"});
    EXPECT_EQ(settings.get("Options", "Service"), "1");
}

} // namespace
} // namespace lullmark
