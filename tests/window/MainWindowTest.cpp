/*
 * Checks the main window's controls, menus, tab order, start-up, requests and resizing against
 * tables and formulas in twips. Tests that call makeForm see the window as it was built, while
 * startForm also runs Form_Load and shows it, which fills the choice lists, applies the date and
 * saved options and brings in the resize rule. The clock, settings and schedule file therefore
 * have to be prepared before startForm. Actions reach the fixture's recording services, so the
 * tests read back requests, boxes and process ends instead of causing them. Geometry is compared
 * exactly at 15 twips to the pixel, which holds only with the small font the fixture sets.
 */
#include "window/FormFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include <map>

namespace lullmark {
namespace {

// One row of the design: left and top count from the container's corner, not the window's, because
// they are compared with geometry(), which is relative to the parent.
struct Placed {
    const char* name;
    const char* kind; // Qt class
    const char* caption;
    const char* container;
    int left, top, width, height; // twips
};

// Every measure here is a multiple of 15, so dividing by 15 loses nothing: 6375 twips are exactly
// 425 pixels. A new row that is not a multiple would be truncated in the comparison.
const Placed Controls[] = {
    {"FrameMenu", "QGroupBox", "Main Menu", "Form1Client", 120, 120, 6375, 735},
    {"FrameWhen", "QGroupBox", "Reboot Schedule", "Form1Client", 120, 960, 4335, 4335},
    {"FrameNow", "QGroupBox", "Reboot Now", "Form1Client", 4560, 960, 1935, 4335},
    {"LabelMessage", "QLabel", "", "Form1Client", 1920, 0, 2535, 375},
    {"Command10", "QPushButton", "Minimize", "FrameMenu", 120, 240, 1455, 375},
    {"Command14", "QPushButton", "About", "FrameMenu", 1680, 240, 1455, 375},
    {"Command11", "QPushButton", "Help", "FrameMenu", 3240, 240, 1455, 375},
    {"Command15", "QPushButton", "Exit", "FrameMenu", 4800, 240, 1455, 375},
    {"Option1", "QRadioButton", "Reboot Computer", "FrameWhen", 720, 360, 1815, 195},
    {"Option4", "QRadioButton", "Lock Workstation", "FrameWhen", 720, 600, 1815, 195},
    {"Option2", "QRadioButton", "Log out of Computer", "FrameWhen", 720, 840, 1815, 195},
    {"Option3", "QRadioButton", "Shutdown Computer", "FrameWhen", 720, 1080, 1935, 195},
    {"Check17", "QCheckBox", "Force", "FrameWhen", 1200, 1320, 1215, 195},
    {"Label2", "QLabel", "Set Time:", "FrameWhen", 360, 1800, 735, 255},
    {"Combo17", "QComboBox", "", "FrameWhen", 1080, 1800, 615, 315},
    {"Combo27", "QComboBox", "", "FrameWhen", 1800, 1800, 615, 315},
    {"Combo57", "QComboBox", "", "FrameWhen", 2520, 1800, 615, 315},
    {"Label4", "QLabel", "Set Day:", "FrameWhen", 360, 2160, 855, 255},
    {"Combo47", "QComboBox", "Every Day", "FrameWhen", 1080, 2160, 2055, 315},
    {"FrameRepeat", "QFrame", "", "FrameWhen", 600, 2640, 2535, 255},
    {"Option5", "QRadioButton", "Only Once", "FrameRepeat", 360, 0, 1095, 195},
    {"Option8", "QRadioButton", "Repeat", "FrameRepeat", 1440, 0, 855, 195},
    {"Command1", "QPushButton", "Add It", "FrameWhen", 360, 3000, 1455, 255},
    {"Command2", "QPushButton", "Remove It", "FrameWhen", 1920, 3000, 1455, 255},
    {"List1", "QListView", "", "FrameWhen", 120, 3360, 4095, 840},
    {"Command8", "QPushButton", "Reboot Now", "FrameNow", 120, 360, 1695, 615},
    {"Command4", "QPushButton", "Lock WorkStation", "FrameNow", 120, 1080, 1695, 615},
    {"Command5", "QPushButton", "Log Off Now", "FrameNow", 120, 1800, 1695, 615},
    {"Command9", "QPushButton", "ShutDown Now", "FrameNow", 120, 2520, 1695, 615},
    {"Check27", "QCheckBox", "Force", "FrameNow", 480, 3240, 1095, 255},
    {"Label1", "QLabel", "These Buttons will reboot your system Now", "FrameNow", 360, 3600, 1215,
     615},
};

// Tries each widget class in turn, since Qt has no common caption accessor. The QAbstractButton
// case covers push buttons, radio buttons and check boxes together.
QString captionOf(QWidget* widget) {
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        return box->title();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    // Lists and plain frames have no caption. The null string returned here compares equal to the
    // table's empty one.
    return {};
}

using MainWindowTest = FormFixture;

// Uses makeForm alone, because Form_Load and the first resize change some of these places: List1
// is 840 / 15 = 56 pixels high here but 58 once the resize rule has run.
TEST_F(MainWindowTest, EveryControlHasItsKindCaptionPlaceAndSize) {
    makeForm();
    for (const Placed& row : Controls) {
        SCOPED_TRACE(row.name);
        auto* widget = child<QWidget>(row.name);
        // child only records a failure when the name is missing and still returns null, so the
        // test has to stop here before the pointer is used.
        ASSERT_NE(widget, nullptr);
        // className() gives the most derived class that declares Q_OBJECT, so this asks for the
        // exact class; a QLabel would not pass as a QFrame although it derives from it.
        EXPECT_STREQ(widget->metaObject()->className(), row.kind);
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(row.caption));
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(row.container));
        EXPECT_EQ(widget->geometry(),
                  QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15));
        EXPECT_TRUE(widget->isEnabled());
    }
}

TEST_F(MainWindowTest, WindowHasItsTitleClientSizeIconAndTimer) {
    startForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lullmark 2.1 - Lullmark Software "));
    // 439 by 358 pixels. The height of 5370 twips is the side panels' top 960, their height 4335
    // and the margin of 75 below them.
    EXPECT_EQ(form->centralWidget()->size(), QSize(6585 / 15, 5370 / 15));
    EXPECT_FALSE(form->windowIcon().isNull());
    // List equality depends on order, so the 32 pixel image has to be listed before the 16 pixel
    // one.
    EXPECT_EQ(form->windowIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    auto* timer = child<QTimer>("TimerData");
    // In milliseconds, so the timer fires every 45 seconds, more often than once a minute.
    EXPECT_EQ(timer->interval(), 45000);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(timer->isActive());
    // family() returns the name that was asked for, not the font the desktop substitutes, so this
    // holds on a machine without Verdana.
    EXPECT_EQ(child<QLabel>("LabelMessage")->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(child<QLabel>("LabelMessage")->font().pointSize(), 12);
}

// Both the names and the order of the items count, and the texts are compared raw, with the
// mnemonic's ampersand in "E&xit". The row with an empty caption is the separator.
TEST_F(MainWindowTest, MenuTreeHasItsCaptionsAndNoShortcuts) {
    makeForm();
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, const char*>>>>
        menus{{"File",
               {{"MinimizeMenu", "Minimize"},
                {"AboutM", "About"},
                {"Filllllllllllllllllllllllllllller", ""},
                {"ExitM", "E&xit"}}},
              {"Options",
               {{"MinizeonStartup", "Minimize on Start up"},
                {"ShowRebootScheduleM", "Show Reboot Schedule"},
                {"ShowShowRebootNowM", "Show Reboot Now"},
                {"WarnBeforeActingM", "Warn Before Acting"},
                {"SetServiceM", "Set Service"}}},
              {"Help", {{"AboutMenu", "About"}, {"HelpMMMMM", "Help"}}}};
    const QList<QAction*> bar = form->menuBar()->actions();
    // The sizes are asserted, here and for each menu, because the loops index both lists by the
    // table's positions.
    ASSERT_EQ(bar.size(), 3);
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(bar[static_cast<int>(m)]->text(), QString::fromUtf8(menus[m].first));
        const QList<QAction*> items = bar[static_cast<int>(m)]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<int>(menus[m].second.size()));
        for (std::size_t i = 0; i < menus[m].second.size(); ++i) {
            QAction* item = items[static_cast<int>(i)];
            EXPECT_EQ(item->objectName(), QLatin1String(menus[m].second[i].first));
            EXPECT_EQ(item->text(), QString::fromUtf8(menus[m].second[i].second));
            EXPECT_TRUE(item->shortcut().isEmpty());
            EXPECT_FALSE(item->isChecked());
        }
    }
    EXPECT_TRUE(child<QAction>("Filllllllllllllllllllllllllllller")->isSeparator());
    EXPECT_EQ(bar[0]->menu()->objectName(), QStringLiteral("FileM"));
    EXPECT_EQ(bar[1]->menu()->objectName(), QStringLiteral("OptionsM"));
    EXPECT_EQ(bar[2]->menu()->objectName(), QStringLiteral("HelpMMMM"));
}

// Follows Qt's focus chain once around from Command10 and keeps the expected names in the order
// they are met. Names outside the expected list are passed over, so a new control goes unchecked
// until it is added there.
TEST_F(MainWindowTest, KeyboardPassesThroughTheControlsInTabOrder) {
    makeForm();
    const QStringList expected{"Command10", "Command14", "Command11", "Command15", "Option1",
                               "Option4",   "Option2",   "Option3",   "Check17",   "Combo17",
                               "Combo27",   "Combo57",   "Option5",   "Option8",   "Command1",
                               "Command2",  "Command8",  "Command4",  "Command5",  "Command9",
                               "Check27",   "List1",     "Combo47"};
    QStringList chain;
    QWidget* widget = child<QWidget>("Command10");
    // The chain is a ring through all the window's widgets, including frames and labels that take
    // no focus, so the walk ends when it is back at its start.
    do {
        if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
            chain << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != child<QWidget>("Command10"));
    EXPECT_EQ(chain, expected);
    for (const char* name : {"FrameMenu", "FrameWhen", "FrameNow", "Label1", "LabelMessage"}) {
        // StrongFocus and WheelFocus include the TabFocus bit, so testing the bit rules those out
        // too.
        EXPECT_FALSE(child<QWidget>(name)->focusPolicy() & Qt::TabFocus) << name;
    }
}

// Without Form_Load the time boxes have no choices yet, but the day box already shows its text, as
// it is set when the window is built.
TEST_F(MainWindowTest, InitialStatesBeforeStartUp) {
    makeForm();
    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option8"}) {
        EXPECT_FALSE(child<QRadioButton>(name)->isChecked()) << name;
    }
    EXPECT_EQ(child<QCheckBox>("Check17")->checkState(), Qt::Unchecked);
    EXPECT_EQ(child<QCheckBox>("Check27")->checkState(), Qt::Unchecked);
    for (const char* name : {"Combo17", "Combo27", "Combo57"}) {
        EXPECT_EQ(child<QComboBox>(name)->count(), 0) << name;
        EXPECT_EQ(child<QComboBox>(name)->currentText(), QString()) << name;
    }
    EXPECT_EQ(child<QComboBox>("Combo47")->currentText(), QStringLiteral("Every Day"));
    EXPECT_EQ(child<QListView>("List1")->model()->rowCount(), 0);
}

TEST_F(MainWindowTest, StartUpRecordsTheProgramFolderEveryTime) {
    // Plants an older path under names in another letter case; after start-up the value read back
    // has to be this start's folder.
    settings.set("location", "PATH", "/somewhere/else");
    startForm();
    EXPECT_EQ(settings.get("Location", "Path"), folder());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

// The menu panel moves down by 180 twips, from 120 to 300, and the side panels by 120, from 960 to
// 1080. The menu panel then ends at 300 + 735 = 1035, still above them.
TEST_F(MainWindowTest, ChristmasAndIndependenceDayGreetAndMoveThePanels) {
    for (const auto& [month, day, text] :
         {std::tuple{12, 25, "Merry Christmas"}, std::tuple{7, 4, "Happy 4th of July"}}) {
        // Set before startForm, which builds a new window for each date and reads the clock during
        // start-up.
        clock.set(2031, month, day, 8, 0);
        startForm();
        EXPECT_EQ(child<QLabel>("LabelMessage")->text(), QString::fromUtf8(text));
        EXPECT_EQ(child<QWidget>("FrameMenu")->y() * 15, 300);
        EXPECT_EQ(child<QWidget>("FrameWhen")->y() * 15, 1080);
        EXPECT_EQ(child<QWidget>("FrameNow")->y() * 15, 1080);
        EXPECT_EQ(child<QWidget>("FrameWhen")->x() * 15, 120);
    }
}

TEST_F(MainWindowTest, OrdinaryDaysLeaveThePanelsInPlace) {
    // The last minute before Christmas, and the day after the Fourth, so the greeting has to keep
    // to its own date at both ends.
    for (const auto& [month, day] : {std::pair{12, 24}, std::pair{7, 5}}) {
        clock.set(2031, month, day, 23, 59);
        startForm();
        EXPECT_EQ(child<QLabel>("LabelMessage")->text(), QString());
        EXPECT_EQ(child<QWidget>("FrameMenu")->y() * 15, 120);
        EXPECT_EQ(child<QWidget>("FrameWhen")->y() * 15, 960);
        EXPECT_EQ(child<QWidget>("FrameNow")->y() * 15, 960);
    }
}

TEST_F(MainWindowTest, CloseRequestIsRefusedAndExitEndsAtOnce) {
    startForm();
    // close() returns false when the window ignores the close event; the window and its timer then
    // have to go on as before.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(child<QTimer>("TimerData")->isActive());
    EXPECT_EQ(end.ends, 0);

    child<QAction>("ExitM")->trigger();
    // The recording service only counts the end and returns, so the same window can be used again
    // to try the Exit button, which brings the count to 2.
    EXPECT_EQ(end.ends, 1);
    QTest::mouseClick(child<QPushButton>("Command15"), Qt::LeftButton);
    EXPECT_EQ(end.ends, 2);
    EXPECT_TRUE(boxes.shown.empty());
}

// A ticked box adds 4 to the exit request: 2 becomes 6 for a reboot and 1 becomes 5 for a
// shutdown. Locking is the same either way and asks for no privilege first.
TEST_F(MainWindowTest, RebootNowPanelRequestsWithTheForceBox) {
    startForm();
    auto* force = child<QCheckBox>("Check27");
    const std::vector<std::tuple<const char*, bool, std::vector<std::string>>> clicks{
        {"Command8", false, {"privilege", "exit 2"}},
        {"Command8", true, {"privilege", "exit 6"}},
        {"Command5", true, {"privilege", "exit 4"}},
        {"Command9", true, {"privilege", "exit 5"}},
        {"Command9", false, {"privilege", "exit 1"}},
        {"Command4", true, {"lock"}},
        {"Command4", false, {"lock"}}};
    for (const auto& [button, ticked, calls] : clicks) {
        force->setChecked(ticked);
        // The recorder keeps adding to its list, and the comparison is with the whole list, so the
        // previous click's calls have to go.
        power.calls.clear();
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        EXPECT_EQ(power.calls, calls) << button << " force " << ticked;
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, GrayedForceBoxDoesNotForce) {
    // The stored "2" means grayed, whereas Qt numbers PartiallyChecked 1 and Checked 2, so the
    // saved value cannot be cast straight to Qt::CheckState.
    settings.set("options", "c2", "2");
    startForm();
    EXPECT_EQ(child<QCheckBox>("Check27")->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(child<QPushButton>("Command9"), Qt::LeftButton);
    // Unforced, so 1 and not 5. Qt's isChecked() is true for a partially checked box as well, so
    // only checkState() tells the two apart.
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 1"}));
}

TEST_F(MainWindowTest, CommandLineActionComesFirstAndStartUpGoesOn) {
    settings.set("options", "c2", "0");
    // Runs in the middle of Form_Load, at the moment of the request, to show what has not happened
    // yet. It can look up children because makeForm has stored the window in form before Form_Load
    // begins.
    power.onRequest = [this] {
        EXPECT_EQ(child<QComboBox>("Combo17")->count(), 0) << "before the choice lists";
        EXPECT_EQ(settings.get("Location", "Path"), "<absent>") << "before the folder is recorded";
    };
    startForm("/reboot /force");
    // Also proves that the request was made; without one, the checks inside the callback would not
    // have run at all.
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6"}));
    // The /force on the command line applies to that one request: it neither ticks the box nor
    // changes the saved option.
    EXPECT_EQ(child<QCheckBox>("Check27")->checkState(), Qt::Unchecked);
    EXPECT_EQ(settings.get("options", "c2"), "0");
    EXPECT_EQ(child<QComboBox>("Combo17")->count(), 12);
    EXPECT_EQ(settings.get("Location", "Path"), folder());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowTest, UnknownCommandLineShowsTheUsageAndStartsAsUsual) {
    startForm("/force");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Lullmark 2.1");
    EXPECT_EQ(boxes.shown[0].buttons, Buttons::Ok);
    // rfind with position 0 can match only at the beginning, so this tests the prefix and leaves
    // the rest of the usage text open. The spelling is the one the window shows.
    EXPECT_EQ(boxes.shown[0].prompt.rfind("Invaild Option!\r\n", 0), 0u);
    EXPECT_TRUE(power.calls.empty());
    EXPECT_EQ(settings.get("Location", "Path"), folder());
    EXPECT_TRUE(form->isVisible());
}

// The rule counts the window's bars and frame as its own 900 twips, whatever the desktop draws:
// the outer height it works from is the client area's plus 900.
int ruleOuterHeight(const Form1& form) {
    // At the design's size, 358 * 15 + 900 = 6270. Taking off 75 and 1860, which is the panels'
    // top 960 plus the 900, leaves their design height of 4335.
    return form.centralWidget()->height() * 15 + 900;
}

TEST_F(MainWindowTest, ResizeStretchesTheSidePanelsAndTheList) {
    startForm();
    auto* when = child<QWidget>("FrameWhen");
    auto* now = child<QWidget>("FrameNow");
    auto* list = child<QWidget>("List1");
    auto* menu = child<QWidget>("FrameMenu");
    form->resize(form->width(), 500);
    // Lets the event loop deliver the resize and lay out the panels before they are measured.
    QTest::qWait(20);
    // Measured from the client area, because the 500 pixels asked for include the menu bar, whose
    // height depends on the desktop.
    const int outer = ruleOuterHeight(*form);
    EXPECT_EQ(form->centralWidget()->height() - (when->y() + when->height()), 75 / 15)
        << "the panel's frame ends the design's margin above the client area's bottom";
    // Adding 7 before dividing by 15 rounds to the nearest pixel in whole numbers.
    EXPECT_EQ(when->height(), (outer - 75 - 1860 + 7) / 15);
    EXPECT_EQ(now->height(), when->height());
    EXPECT_EQ(list->height(), (outer - 75 - 1860 - 3460 + 7) / 15);

    form->resize(form->width(), 540);
    QTest::qWait(20);
    // The window grew by 40 pixels, which is 600 twips, so the earlier outer height can serve
    // again with 600 added.
    EXPECT_EQ(when->height(), (outer + 600 - 75 - 1860 + 7) / 15);
    EXPECT_EQ(list->height(), (outer + 600 - 75 - 1860 - 3460 + 7) / 15);
    EXPECT_EQ(menu->height(), 735 / 15);
    EXPECT_EQ(when->width(), 4335 / 15);
    EXPECT_EQ(now->width(), 1935 / 15);
}

// Asked to be smaller than the whole design, the window keeps the smallest client area that holds
// it: the side panels at their design height, the design's margin below them, and the list above
// its own.
TEST_F(MainWindowTest, TheWindowKeepsTheWholeDesignWhenAskedToShrink) {
    startForm();
    form->resize(200, 200);
    QTest::qWait(20);
    EXPECT_EQ(form->centralWidget()->size(), QSize(6585 / 15, (960 + 4335 + 75) / 15));
    EXPECT_EQ(child<QWidget>("FrameWhen")->height(), 4335 / 15);
    EXPECT_EQ(child<QWidget>("FrameNow")->height(), 4335 / 15);
    // 875 twips are 58.3 pixels, and (875 + 7) / 15 gives 58, a little more than the list's design
    // height of 56.
    EXPECT_EQ(child<QWidget>("List1")->height(), (4335 - 3460 + 7) / 15);
    EXPECT_GE(child<QWidget>("List1")->height(), 840 / 15);
}

// Scrolled to its end, the list shows its last line whole above the horizontal scroll bar that a
// long line brings.
TEST_F(MainWindowTest, TheLastLineShowsWholeAboveTheHorizontalScrollBar) {
    std::string schedule;
    for (int hour = 1; hour <= 9; ++hour) {
        schedule += std::to_string(hour) + ":00 AM-Reboot-Repeat YES-Monday\r\n";
    }
    schedule += "10:00 AM-Force Reboot-Repeat YES-Every Day, and a note long enough to scroll\r\n";
    // Written before startForm, since the window reads its schedule at start-up. The tenth line is
    // the long one that brings the scroll bar.
    ASSERT_TRUE(testing::writeFileBytes(schedulePath(), schedule));
    startForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* list = child<QListView>("List1");
    // The bar takes its height from the viewport, so the list is scrolled to its end only after
    // the bar has appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->horizontalScrollBar()->isVisible(); }));
    list->scrollToBottom();
    QApplication::processEvents();
    const QRect last = list->visualRect(list->model()->index(9, 0));
    EXPECT_GE(last.top(), 0);
    // visualRect is in viewport coordinates and the viewport excludes the scroll bar, so staying
    // inside it means the line is not covered.
    EXPECT_LE(last.bottom(), list->viewport()->rect().bottom());
}

// The panels start 120 twips lower on a holiday, so the same window gives them 120 twips less.
TEST_F(MainWindowTest, AfterAHolidayStartTheResizeRuleCountsFromTheLowerPanels) {
    std::map<bool, std::tuple<int, int, int>> heights;
    for (const bool holiday : {false, true}) {
        clock.set(2031, 12, holiday ? 25 : 26, 8, 0);
        startForm();
        // Both starts ask for the same window height, so the panels' top is the only thing that
        // differs between the two results.
        form->resize(form->width(), 520);
        QTest::qWait(20);
        const int outer = ruleOuterHeight(*form);
        const int top = holiday ? 1080 : 960;
        // 975 is the rule's 900 plus the margin of 75. For an ordinary day 960 + 975 = 1935, the
        // same as the 75 + 1860 used in the resize test above.
        EXPECT_EQ(child<QWidget>("FrameWhen")->height(), (outer - top - 975 + 7) / 15) << holiday;
        EXPECT_EQ(child<QWidget>("List1")->height(), (outer - top - 975 - 3460 + 7) / 15)
            << holiday;
        heights[holiday] = {child<QWidget>("FrameWhen")->height(),
                            child<QWidget>("FrameNow")->height(),
                            child<QWidget>("List1")->height()};
    }
    const auto [when, now, list] = heights[false];
    // 120 twips are exactly 8 pixels, so rounding falls the same way in both cases and each height
    // differs by exactly 8.
    EXPECT_EQ(heights[true], std::make_tuple(when - 8, now - 8, list - 8));
}

// A holiday start moves the panels 120 twips down; the window grows until the side panels have
// their design height and the design's margin below them.
TEST_F(MainWindowTest, AHolidayStartGrowsTheWindowToHoldTheLowerPanels) {
    clock.set(2031, 7, 4, 8, 0);
    startForm();
    QTest::qWait(20);
    // 5490 / 15 = 366 pixels, 8 more than the 358 of an ordinary start.
    EXPECT_EQ(form->centralWidget()->height(), (1080 + 4335 + 75) / 15);
    EXPECT_EQ(child<QWidget>("FrameWhen")->y() + child<QWidget>("FrameWhen")->height(),
              form->centralWidget()->height() - 75 / 15);
    EXPECT_GE(child<QWidget>("List1")->height(), 840 / 15);
}

} // namespace
} // namespace lullmark
