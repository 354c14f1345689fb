// The schedule panel driven as a user drives it: keys go to the widget that really has the
// focus in the active window, and clicks land on the controls.

#include "window/FormFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

namespace lullmark {
namespace {

class UserInputTest : public FormFixture {
protected:
    // Waits until the window is active, because QApplication::focusWidget() is null without an
    // active window and the key helpers below would have nowhere to send their keys.
    void SetUp() override {
        startForm();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Gives an empty name when nothing has the focus, so a comparison fails instead of crashing.
    QString focusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    void key(Qt::Key pressed) {
        // A fatal failure leaves this helper but not the test that called it; the test goes on to
        // its next line.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), pressed);
    }
    void typeText(const char* text) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    }
    // Clicks into a box, as the user does before typing; the box keeps what it held.
    void clickInto(const char* combo) {
        // The click lands on the inner line edit, but that hands its focus to the combo box, so
        // the name compared next is the box's own.
        QTest::mouseClick(child<QComboBox>(combo)->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(focusName(), QLatin1String(combo));
    }
    // Through the window system, which turns two quick presses into a double click.
    void doubleClick(const char* name) {
        QWidget* control = child<QWidget>(name);
        // The press is sent to the window and not to the control, so the control's centre is first
        // mapped into the form's coordinates.
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                           control->mapTo(form.get(), control->rect().center()));
    }
    void clickLine(int row) {
        auto* view = child<QListView>("List1");
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the view.
        const QRect line = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
    }
    QModelIndexList selectedLines() {
        return child<QListView>("List1")->selectionModel()->selectedRows();
    }
    // Lists the checked options in the fixed order below, actions before repeat choices, so an
    // expected list must name its action first.
    std::vector<const char*> checkedOptions() {
        std::vector<const char*> checked;
        for (const char* name :
             {"Option1", "Option2", "Option3", "Option4", "Option5", "Option8"}) {
            if (child<QRadioButton>(name)->isChecked()) {
                checked.push_back(name);
            }
        }
        return checked;
    }
};

TEST_F(UserInputTest, TypedTimesGoIntoTheFileAsTheChoiceListsWriteThem) {
    click("Option1");
    click("Option8");
    clickInto("Combo17");
    // The typed forms differ from the stored ones: "9" and "5" become 9:05, "pm" becomes PM and
    // "monday" becomes Monday.
    typeText("9");
    clickInto("Combo27");
    typeText("5");
    clickInto("Combo57");
    typeText("pm");
    clickInto("Combo47");
    // Selects what the day box already holds, so that the typing replaces it instead of being
    // added to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeText("monday");
    key(Qt::Key_Return);
    click("Command1");
    EXPECT_EQ(bytesOnDisk(), "9:05 PM-Reboot-Repeat YES-Monday\r\n\r\n");
    // A single box, the one from Command1: Return in the day box did not add an entry of its own.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(lastMessage().find("\r\n9:05 PM - Reboot-Repeat YES\r\n"), std::string::npos);
}

TEST_F(UserInputTest, AnHourThatNoClockShowsIsRefusedByName) {
    click("Option1");
    click("Option8");
    clickInto("Combo17");
    // The minute and the half of the day are valid, so the hour alone causes the refusal. 13 is
    // not turned into 1 PM.
    typeText("13");
    clickInto("Combo27");
    typeText("05");
    clickInto("Combo57");
    typeText("PM");
    click("Command1");
    EXPECT_EQ(lastMessage(), "Could you please select an Hour from 1 to 12 and Try Again");
    // A refused entry does not even create the file.
    EXPECT_EQ(bytesOnDisk(), "<missing>");
}

TEST_F(UserInputTest, ChoosingFromTheDropDownListStillWorks) {
    auto* box = child<QComboBox>("Combo57");
    box->showPopup();
    QAbstractItemView* list = box->view();
    // The list opens in a window of its own, which must be on screen before its second row can be
    // clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(box->currentText(), QStringLiteral("PM"));
}

TEST_F(UserInputTest, AfterARemovalNoLineIsSelected) {
    addLines(
        {"1:00 AM-Reboot-Repeat YES-", "2:00 AM-Reboot-Repeat YES-", "3:00 AM-Reboot-Repeat YES-"});
    // Selects the 1:00 AM line. If the selection passed to the next line on removal, the second
    // press of Command2 below would delete 2:00 AM unasked.
    clickLine(0);
    ASSERT_EQ(selectedLines().size(), 1);
    click("Command2");
    EXPECT_TRUE(selectedLines().isEmpty());
    const std::string saved = bytesOnDisk();
    EXPECT_EQ(saved, "2:00 AM-Reboot-Repeat YES-\r\n3:00 AM-Reboot-Repeat YES-\r\n\r\n");

    click("Command2");
    EXPECT_EQ(lastMessage(), "Please select the item you would like to remove");
    // Compares with the bytes kept after the first removal: a press with nothing selected leaves
    // the file alone.
    EXPECT_EQ(bytesOnDisk(), saved);
    EXPECT_EQ(form->schedule().count(), 2);
}

TEST_F(UserInputTest, AfterTheTickRemovesASelectedRunOnceEntryNoLineIsSelected) {
    // The first entry is due at 9:31 and does not repeat, so acting on it removes it. The second
    // is not due until 9:45 and stays.
    addLines({"9:31 AM-Lock-Repeat NO-Every Day", "9:45 AM-Lock-Repeat YES-Every Day"});
    clickLine(0);
    clock.set(2026, 3, 10, 9, 31, 0);
    // Fires the timer's signal by hand, so the tick comes right after the clock was set and the
    // test need not wait.
    ASSERT_TRUE(QMetaObject::invokeMethod(child<QTimer>("TimerData"), "timeout"));
    ASSERT_EQ(form->schedule().count(), 1);
    EXPECT_TRUE(selectedLines().isEmpty());
    click("Command2");
    EXPECT_EQ(lastMessage(), "Please select the item you would like to remove");
    EXPECT_EQ(form->schedule().count(), 1);
}

// Each sequence ends with one action and one repeat choice selected.
TEST_F(UserInputTest, AClickOnASelectedOptionNeverClearsItOrTheOtherGroup) {
    struct Sequence {
        const char* name;
        std::function<void()> steps;
        std::vector<const char*> checked;
    };
    // The sequences run one after another on the same form, so each chooses both an action and a
    // repeat option itself and does not rely on what the one before left.
    const std::vector<Sequence> sequences{
        {"clicks",
         [&] {
             click("Option1");
             click("Option8");
             click("Option1");
         },
         {"Option1", "Option8"}},
        {"double clicks",
         [&] {
             // The first double click meets an unselected option, and the later ones meet options
             // that are already selected.
             doubleClick("Option3");
             click("Option5");
             doubleClick("Option3");
             doubleClick("Option5");
         },
         {"Option3", "Option5"}},
        {"space",
         [&] {
             click("Option2");
             click("Option8");
             // Puts the focus on the option directly, since key() sends Space to whatever holds
             // it.
             child<QWidget>("Option2")->setFocus();
             key(Qt::Key_Space);
             key(Qt::Key_Space);
         },
         {"Option2", "Option8"}},
    };
    for (const Sequence& sequence : sequences) {
        sequence.steps();
        EXPECT_EQ(checkedOptions(), sequence.checked) << sequence.name;
    }
}

TEST_F(UserInputTest, ArrowKeysMoveWithinOneGroupOnly) {
    click("Option3");
    click("Option5");
    child<QWidget>("Option5")->setFocus();
    // Moves from Option5 to Option8 and selects it; Option3, in the other group, must stay
    // selected.
    key(Qt::Key_Right);
    EXPECT_EQ(checkedOptions(), (std::vector<const char*>{"Option3", "Option8"}));
    // At the last option of the group a further press neither wraps round to Option5 nor leaves
    // the group.
    key(Qt::Key_Right);
    EXPECT_EQ(focusName(), QStringLiteral("Option8")) << "the repeat group ends here";
}

// From the start of the window with Tab, Space, typing and Enter alone.
TEST_F(UserInputTest, AnEntryIsAddedFromTheKeyboardAlone) {
    ASSERT_EQ(focusName(), QStringLiteral("Command10"));
    // Presses Tab until the named control has the focus, and not at all if it has it already. The
    // limit of 40 turns a control that Tab cannot reach into a failure instead of an endless loop.
    const auto tabTo = [&](const char* name) {
        for (int tabs = 0; tabs < 40 && focusName() != QLatin1String(name); ++tabs) {
            key(Qt::Key_Tab);
        }
        ASSERT_EQ(focusName(), QLatin1String(name));
    };
    // A group of options is one stop: Tab goes from Option1 to Check17, not to Option2.
    const std::vector<QString> expectedStops{"Command14", "Command11", "Command15", "Option1",
                                             "Check17",   "Combo17",   "Combo27",   "Combo57",
                                             "Option5",   "Command1"};
    QStringList stops;
    for (const QString& stop : expectedStops) {
        // The actual stop is recorded, while the keys below follow the expected one. A wrong order
        // therefore shows in the comparison after the loop as the full list of stops.
        key(Qt::Key_Tab);
        stops << focusName();
        if (stop == QLatin1String("Option1") || stop == QLatin1String("Check17") ||
            stop == QLatin1String("Option5")) {
            key(Qt::Key_Space);
        } else if (stop == QLatin1String("Combo17")) {
            typeText("11");
        } else if (stop == QLatin1String("Combo27")) {
            typeText("45");
        } else if (stop == QLatin1String("Combo57")) {
            typeText("PM");
        }
    }
    EXPECT_EQ(stops, QStringList(expectedStops.begin(), expectedStops.end()));
    // The day box was not among the stops so far, so Tab goes on from Command1 to reach it and
    // then round to Command1 again.
    tabTo("Combo47");
    typeText("Friday");
    tabTo("Command1");
    key(Qt::Key_Return);
    EXPECT_EQ(bytesOnDisk(), "11:45 PM-Force Reboot-Repeat NO-Friday\r\n\r\n");
    EXPECT_EQ(boxes.shown.size(), 1u) << "the confirmation";
}

TEST_F(UserInputTest, EnterAndReturnPressTheFocusedButton) {
    // Each button is paired with a trace that pressing it leaves: the start of a message, an
    // opened page, the power calls or the end of the program. Nothing is chosen or selected, so
    // Command1 and Command2 answer with their requests to select.
    const std::vector<std::tuple<const char*, std::function<bool()>>> buttons{
        {"Command1", [&] { return lastMessage().rfind("Plese select", 0) == 0; }},
        {"Command2", [&] { return lastMessage().rfind("Please select the item", 0) == 0; }},
        {"Command14", [&] { return lastMessage().rfind("Lullmark 2.1\r\n", 0) == 0; }},
        {"Command11", [&] { return launcher.urls.size() == 1; }},
        {"Command8",
         [&] {
             return power.calls == std::vector<std::string>{"privilege", "exit 2"};
         }},
        {"Command15", [&] { return end.ends == 1; }},
    };
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the number pad.
    for (const Qt::Key pressed : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const auto& [button, pressedIt] : buttons) {
            // Wipes all traces first, so that an earlier press cannot pass for this one.
            boxes.shown.clear();
            launcher.urls.clear();
            power.calls.clear();
            end.ends = 0;
            child<QWidget>(button)->setFocus();
            key(pressed);
            EXPECT_TRUE(pressedIt()) << button << " key " << pressed;
        }
    }
}

TEST_F(UserInputTest, EveryLineIsWholeAndReachableWithTheScrollBar) {
    const std::string wide =
        "9:15 PM-Force Reboot-Repeat YES-A day name typed far longer than the list is wide";
    // The number of short lines above the wide one; with 0 the wide line stands alone.
    for (const int shorter : {0, 2, 3, 7}) {
        while (form->schedule().count() > 0) {
            form->schedule().removeAt(0);
        }
        for (int i = 0; i < shorter; ++i) {
            form->schedule().add(std::to_string(i + 1) + ":00 AM-Reboot-Repeat YES-");
        }
        // Added last, so its row number equals the count of shorter lines, which the lookup below
        // relies on.
        form->schedule().add(wide);
        auto* view = child<QListView>("List1");
        QScrollBar* bar = view->horizontalScrollBar();
        // The line is measured, and the bar shown, once the events after the add have run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }, 5000)) << shorter;
        const QModelIndex line = view->model()->index(shorter, 0);
        ASSERT_EQ(line.data().toString().toStdString(), wide) << shorter;
        const int lineWidth = view->fontMetrics().horizontalAdvance(line.data().toString());
        // An item narrower than its text would be drawn shortened, however far the list is
        // scrolled.
        EXPECT_GE(view->visualRect(line).width(), lineWidth) << "not cut, with " << shorter;
        bar->setValue(bar->maximum());
        // Scrolling moves the line's left edge below zero. With a text 500 wide in a viewport of
        // 300, the bar must reach at least 200, which puts the left edge at -200 and the end at
        // 300.
        EXPECT_LE(view->visualRect(line).left() + lineWidth, view->viewport()->width())
            << "the end of the line comes into view, with " << shorter;
    }
}

TEST_F(UserInputTest, NoScrollBarWhileEveryLineFits) {
    form->schedule().add("1:00 AM-Reboot-Repeat YES-");
    // Lets the delayed measuring of the lines run first; checked at once, the bar would be hidden
    // whatever the width.
    QTest::qWait(20);
    EXPECT_FALSE(child<QListView>("List1")->horizontalScrollBar()->isVisible());
}

} // namespace
} // namespace lullmark
