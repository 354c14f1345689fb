/*
 * Drives the schedule window through its own controls and checks what the user's choices become: a
 * line in the form's schedule, bytes in the file and the text of a message box. To add, a test
 * sets an action, a repeat option and a time and clicks Command1; to remove, it selects a row and
 * clicks Command2. A stored line is time, action, repeat and day joined by hyphens, and the file
 * ends with one blank line. The ScheduleEditorTest cases start the form with no schedule file,
 * while the ScheduleAtStart cases write one first and then start the form, because loading is part
 * of what they check.
 */
#include "window/FormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

namespace lullmark {
namespace {

// The form is up and active before each test body, over a folder with no schedule file yet, which
// is why "<missing>" can prove that nothing was saved.
class ScheduleEditorTest : public FormFixture {
protected:
    void SetUp() override {
        startForm();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Keeps the box's own order, so comparing the result checks the order of the choices as well
    // as their texts.
    QStringList comboItems(const char* name) {
        QStringList items;
        auto* box = child<QComboBox>(name);
        for (int i = 0; i < box->count(); ++i) {
            items << box->itemText(i);
        }
        return items;
    }
};

TEST_F(ScheduleEditorTest, ChoiceListsAreFilledWithoutChoosing) {
    QStringList hours;
    for (int h = 1; h <= 12; ++h) {
        hours << QString::number(h);
    }
    QStringList minutes;
    for (int m = 0; m < 60; ++m) {
        // Minutes are padded to two digits, so 5 is "05"; the hours above are not.
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(comboItems("Combo17"), hours);
    EXPECT_EQ(comboItems("Combo27"), minutes);
    EXPECT_EQ(comboItems("Combo57"), (QStringList{"AM", "PM"}));
    EXPECT_EQ(comboItems("Combo47"), (QStringList{"Every Day", "Sunday", "Monday", "Tuesday",
                                                  "Wednesday", "Thursday", "Friday", "Saturday"}));
    // An empty time makes the user choose one, whereas the day starts out valid as Every Day.
    for (const char* name : {"Combo17", "Combo27", "Combo57"}) {
        EXPECT_EQ(child<QComboBox>(name)->currentText(), QString()) << name;
    }
    EXPECT_EQ(child<QComboBox>("Combo47")->currentText(), QStringLiteral("Every Day"));
}

// Each step supplies just what the last message asked for, so the next message shows which check
// follows: action, repeat, hour, minute, then AM or PM.
TEST_F(ScheduleEditorTest, ChecksComeInOrderAndARefusedAddChangesNothing) {
    click("Command1");
    EXPECT_EQ(lastMessage(), "Plese select reboot, logoff, shutdown as an option");
    choose("Option1");
    click("Command1");
    EXPECT_EQ(lastMessage(), "Please select only once or repeat option for the reboots");
    choose("Option8");
    click("Command1");
    EXPECT_EQ(lastMessage(), "Could you please select an Hour and Try Again");
    type("Combo17", "10");
    click("Command1");
    EXPECT_EQ(lastMessage(), "Could you please select a Minute and Try Again");
    type("Combo27", "30");
    click("Command1");
    EXPECT_EQ(lastMessage(), "Could you please select AM or PM and Try Again");
    EXPECT_EQ(boxes.shown.size(), 5u);
    for (const fakes::ShownBox& box : boxes.shown) {
        EXPECT_EQ(box.title, "Lullmark 2.1");
        EXPECT_EQ(box.buttons, Buttons::Ok);
    }
    EXPECT_EQ(form->schedule().count(), 0);
    EXPECT_EQ(bytesOnDisk(), "<missing>");
    // A refusal leaves the time as entered, so the user only has to fill in what is missing.
    EXPECT_EQ(child<QComboBox>("Combo17")->currentText(), QStringLiteral("10"));
}

TEST_F(ScheduleEditorTest, AddItSavesThenConfirmsThenClearsTheTime) {
    choose("Option1");
    choose("Option8");
    child<QCheckBox>("Check17")->setChecked(true);
    setTime("10", "30", "PM");
    std::string fileWhenConfirmed;
    // Runs while the box is being shown, so the captured bytes tell whether the save came before
    // the confirmation.
    boxes.onShow = [&] { fileWhenConfirmed = bytesOnDisk(); };
    click("Command1");

    EXPECT_EQ(form->schedule().lines(),
              std::vector<std::string>{"10:30 PM-Force Reboot-Repeat YES-Every Day"});
    EXPECT_EQ(fileWhenConfirmed, "10:30 PM-Force Reboot-Repeat YES-Every Day\r\n\r\n");
    // The confirmation names the plain action first, then the line with " - " after the time and
    // without its day.
    EXPECT_EQ(lastMessage(),
              "The Reboot time has been set, your computer will preform a Reboot at \r\n"
              "10:30 PM - Force Reboot-Repeat YES\r\n"
              "Note* Lullmark 2.1 or the Lullmark Service should be running at that time for the "
              "action to be taken ");
    // Only the time is cleared; day, action and check box stay for the next entry. A second click
    // straight away therefore stops at the hour check instead of adding the line again.
    for (const char* name : {"Combo17", "Combo27", "Combo57"}) {
        EXPECT_EQ(child<QComboBox>(name)->currentText(), QString()) << name;
    }
    EXPECT_EQ(child<QComboBox>("Combo47")->currentText(), QStringLiteral("Every Day"));
    EXPECT_TRUE(child<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("Check17")->isChecked());

    click("Command1");
    EXPECT_EQ(lastMessage(), "Could you please select an Hour and Try Again");
}

// One row of typed input with its outcome. A null line marks input that must be refused; message
// is then the whole text of the box, otherwise only a part of the confirmation.
struct TypedCase {
    const char* hour;
    const char* minute;
    const char* meridiem;
    const char* day;
    const char* line;    // what is added, or nothing
    const char* message; // the confirmation's time line, or the refusal
};

class TypedTextTable : public ScheduleEditorTest,
                       public ::testing::WithParamInterface<TypedCase> {};

// Only what the scheduler can find due goes in, written as the choice lists write it.
TEST_P(TypedTextTable, TypedTextsGoInAsTheListsWriteThemOrAreRefusedByBox) {
    const TypedCase& c = GetParam();
    choose("Option3");
    choose("Option5");
    type("Combo47", QString::fromUtf8(c.day));
    setTime(c.hour, c.minute, c.meridiem);
    click("Command1");
    ASSERT_EQ(boxes.shown.size(), 1u);
    if (c.line) {
        EXPECT_EQ(form->schedule().lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(bytesOnDisk(), std::string(c.line) + "\r\n\r\n");
        EXPECT_NE(lastMessage().find(c.message), std::string::npos) << lastMessage();
    } else {
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(form->schedule().count(), 0);
        EXPECT_EQ(bytesOnDisk(), "<missing>");
        // The refused hour stays exactly as typed, blanks included.
        EXPECT_EQ(child<QComboBox>("Combo17")->currentText(), QString::fromUtf8(c.hour));
    }
}

constexpr const char* BadHour = "Could you please select an Hour from 1 to 12 and Try Again";
constexpr const char* BadMinute = "Could you please select a Minute from 00 to 59 and Try Again";
// The same text as for an empty AM/PM box, unlike hour and minute, which have one message for
// nothing chosen and another for a bad value.
constexpr const char* BadMeridiem = "Could you please select AM or PM and Try Again";
constexpr const char* BadDay =
    "Could you please select Every Day or a Day of the Week and Try Again";

// Accepted texts are trimmed, put in the lists' letter case and renumbered: " 05 ", "0", " Am "
// becomes "5:00 AM", and "059" counts as 59. An hour of blanks counts as none chosen, while "0"
// and "13" are out of range. Texts such as "9-Force Reboot" would put an extra hyphen, the
// separator, into the line. The last row has both a bad hour and a bad day and gets the hour's
// message, so the hour is checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextTable,
    ::testing::Values(TypedCase{"9", "5", "pm", "monday", "9:05 PM-ShutDown-Repeat NO-Monday",
                                "\r\n9:05 PM - ShutDown-Repeat NO\r\n"},
                      TypedCase{" 05 ", "0", " Am ", "EVERY DAY",
                                "5:00 AM-ShutDown-Repeat NO-Every Day",
                                "\r\n5:00 AM - ShutDown-Repeat NO\r\n"},
                      TypedCase{"12", "059", "PM", "Saturday ",
                                "12:59 PM-ShutDown-Repeat NO-Saturday",
                                "\r\n12:59 PM - ShutDown-Repeat NO\r\n"},
                      TypedCase{"13", "30", "PM", "Monday", nullptr, BadHour},
                      TypedCase{"0", "30", "PM", "Monday", nullptr, BadHour},
                      TypedCase{"9-Force Reboot", "30", "PM", "Monday", nullptr, BadHour},
                      TypedCase{"   ", "30", "PM", "Monday", nullptr,
                                "Could you please select an Hour and Try Again"},
                      TypedCase{"9", "99", "PM", "Monday", nullptr, BadMinute},
                      TypedCase{"9", "60", "PM", "Monday", nullptr, BadMinute},
                      TypedCase{"9", "xx", "PM", "Monday", nullptr, BadMinute},
                      TypedCase{"9", "-5", "PM", "Monday", nullptr, BadMinute},
                      TypedCase{"9", "05", "P.M.", "Monday", nullptr, BadMeridiem},
                      TypedCase{"9", "05", "PM-Repeat YES", "Monday", nullptr, BadMeridiem},
                      TypedCase{"9", "05", "PM", "", nullptr, BadDay},
                      TypedCase{"9", "05", "PM", "Some-day", nullptr, BadDay},
                      TypedCase{"9", "05", "PM", "2", nullptr, BadDay},
                      TypedCase{"25", "5", "pm", "Someday", nullptr, BadHour}));

TEST_F(ScheduleEditorTest, TheSameChoicesAddedTwiceGiveTwoLines) {
    choose("Option3");
    choose("Option5");
    setTime("9", "00", "AM");
    click("Command1");
    // The first add cleared the time, so it has to be set again; without this the second click
    // would be refused.
    setTime("9", "00", "AM");
    click("Command1");
    EXPECT_EQ(form->schedule().lines(),
              (std::vector<std::string>{"9:00 AM-ShutDown-Repeat NO-Every Day",
                                        "9:00 AM-ShutDown-Repeat NO-Every Day"}));
}

// The schedule's folder is a file: nothing can be saved there.
TEST_F(ScheduleEditorTest, ASaveThatFailsIsToldAndTheListKeepsTheChangeForTheNextSave) {
    choose("Option1");
    choose("Option8");
    // rmdir removes only an empty folder, which this still is because nothing has been saved. A
    // plain file in its place makes the save fail even for root, whom permission bits would not
    // stop.
    ASSERT_TRUE(QDir(dir.path()).rmdir(dir.path()));
    {
        QFile blocker(dir.path());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    setTime("10", "30", "PM");
    click("Command1");
    // The line stays in the list although the save failed. The time is cleared as after a
    // successful add, since leaving it would invite adding the same line twice.
    EXPECT_EQ(form->schedule().count(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string told = "The schedule could not be saved to " + schedulePath().toStdString();
    EXPECT_EQ(lastMessage().substr(0, told.size()), told) << lastMessage();
    EXPECT_EQ(lastMessage().find("time has been set"), std::string::npos);
    EXPECT_EQ(child<QComboBox>("Combo17")->currentText(), QString()) << "the line was added";

    select(0);
    click("Command2");
    // The removal also holds in memory, and its failed save brings a second box.
    EXPECT_EQ(form->schedule().count(), 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(lastMessage().substr(0, told.size()), told);

    QFile::remove(dir.path());
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    setTime("11", "00", "PM");
    click("Command1");
    // The 10:30 PM line was added and removed while saving was impossible, so the first save that
    // works writes only the 11:00 PM line.
    EXPECT_EQ(bytesOnDisk(), "11:00 PM-Reboot-Repeat YES-Every Day\r\n\r\n");
    EXPECT_NE(lastMessage().find("time has been set"), std::string::npos);
}

TEST_F(ScheduleEditorTest, TheListShowsLinesInTextOrder) {
    choose("Option2");
    choose("Option8");
    for (const char* hour : {"9", "10", "12"}) {
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses.
        setTime(hour, "00", hour == std::string("10") ? "PM" : "AM");
        click("Command1");
    }
    const QAbstractItemModel* model = child<QListView>("List1")->model();
    ASSERT_EQ(model->rowCount(), 3);
    // Order goes character by character, not by time of day: "1" comes before "9", and "10" before
    // "12", so 10:00 PM stands above both morning entries.
    EXPECT_EQ(model->index(0, 0).data().toString(), "10:00 PM-LogOff-Repeat YES-Every Day");
    EXPECT_EQ(model->index(1, 0).data().toString(), "12:00 AM-LogOff-Repeat YES-Every Day");
    EXPECT_EQ(model->index(2, 0).data().toString(), "9:00 AM-LogOff-Repeat YES-Every Day");
}

TEST_F(ScheduleEditorTest, RemoveItNeedsASelection) {
    click("Command2");
    EXPECT_EQ(lastMessage(), "Please select the item you would like to remove");
    // Added straight to the list, past the window's save. The next refusal is then due to the
    // missing selection and not to an empty list, and the file must still be missing.
    form->schedule().add("a-b-c-d");
    click("Command2");
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(form->schedule().count(), 1);
    EXPECT_EQ(bytesOnDisk(), "<missing>");
}

TEST_F(ScheduleEditorTest, RemoveItSavesAtOnceAndTheLineStaysGone) {
    choose("Option4");
    choose("Option8");
    for (const char* hour : {"1", "2"}) {
        setTime(hour, "15", "PM");
        click("Command1");
    }
    // Drops the confirmations of the two adds, so the check below sees only what the removal
    // shows.
    boxes.shown.clear();
    select(0);
    click("Command2");
    EXPECT_TRUE(boxes.shown.empty()) << "no confirmation";
    EXPECT_EQ(bytesOnDisk(), "2:15 PM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    select(0);
    click("Command2");
    // An emptied schedule is still written, as the closing blank line alone; the restarted form
    // must not read that as an entry.
    EXPECT_EQ(bytesOnDisk(), "\r\n");

    startForm();
    EXPECT_EQ(form->schedule().count(), 0);
}

// A run-once entry due at the first tick is carried out once and leaves the file at once.
using ScheduleAtStart = FormFixture;

// 14 December 2026 is a Monday, so at 9:05 PM the Friday entry is not due and only the run-once
// one is. Loading trims the spaces around a line and skips blank lines, which leaves three
// entries, and the save writes them back trimmed and in text order.
TEST_F(ScheduleAtStart, RunOnceEntryDueAtTheFirstTick) {
    ASSERT_TRUE(testing::writeFileBytes(schedulePath(),
                                        "  9:05 PM-Reboot-Repeat YES-Friday \r\n\r\n"
                                        "9:05 PM-Force Reboot-Repeat NO-Every Day\r\n"
                                        "10:00 AM-Lock-Repeat YES-Every Day\r\n\r\n"));
    clock.set(2026, 12, 14, 21, 5, 2);
    startForm();
    ASSERT_EQ(form->schedule().count(), 3);
    ASSERT_TRUE(QMetaObject::invokeMethod(child<QTimer>("TimerData"), "timeout"));
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6"}));
    EXPECT_EQ(bytesOnDisk(), "10:00 AM-Lock-Repeat YES-Every Day\r\n"
                             "9:05 PM-Reboot-Repeat YES-Friday\r\n\r\n");
    // The clock has not moved, so this tick falls in the same minute; only the entry's removal or
    // a record of the run can keep it from running again.
    ASSERT_TRUE(QMetaObject::invokeMethod(child<QTimer>("TimerData"), "timeout"));
    EXPECT_EQ(power.calls.size(), 2u) << "it ran once";
}

// The list is measured just after the window shows: a long loaded line then fits whole, and the
// scroll bar reaches its end.
TEST_F(ScheduleAtStart, ALongLoadedLineBecomesReachableOnceTheWindowShows) {
    // Loading keeps a day that the window would refuse if typed. As text the line sorts after
    // "1:00 AM", so it is row 1.
    const std::string wide =
        "9:15 PM-Force Reboot-Repeat YES-A day name typed far longer than the list is wide";
    ASSERT_TRUE(testing::writeFileBytes(schedulePath(), "1:00 AM-Reboot-Repeat YES-Monday\r\n" +
                                                            wide + "\r\n\r\n"));
    startForm();
    auto* view = child<QListView>("List1");
    const QModelIndex line = view->model()->index(1, 0);
    ASSERT_EQ(line.data().toString().toStdString(), wide);
    const int lineWidth = view->fontMetrics().horizontalAdvance(line.data().toString());
    // Waits because the measuring happens in the event loop after the window shows, not within
    // startForm.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->visualRect(line).width() >= lineWidth; }));
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
    bar->setValue(bar->maximum());
    // Scrolling moves the row's left edge below zero. A 500 pixel line in a 300 pixel view,
    // scrolled by 200, starts at -200 and ends at 300, just inside; a maximum set too small would
    // leave the end cut off.
    EXPECT_LE(view->visualRect(line).left() + lineWidth, view->viewport()->width());
}

} // namespace
} // namespace lullmark
