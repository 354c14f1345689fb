// The window is one of several writers of the schedule: another window, the service taking out a
// run-once entry, someone editing the file by hand. Each save keeps what the others wrote.
#include "window/FormFixture.h"

#include "power/RunAction.h"
#include "schedule/ScheduleFile.h"

#include <QTimer>

namespace lullmark {
namespace {

// Two programs over one folder: the form is the window, and otherFile with otherList stands for a
// second one. Each keeps its own list in memory, so a change made by one reaches the other only
// through the file.
class OtherWritersTest : public FormFixture {
protected:
    void SetUp() override {
        startForm();
        form->activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks in a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The day is left at the window's default, so "2" adds "2:15 PM-LockWorkStation-Repeat
    // YES-Every Day".
    void addInWindow(const char* hour) {
        choose("Option4");
        choose("Option8");
        setTime(hour, "15", "PM");
        click("Command1");
    }
    // Emits the timer's timeout by name, so a tick comes without waiting for the interval.
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(child<QTimer>("TimerData"), "timeout")); }

    // Another program with the same schedule, as the service holds it.
    QtFileStore otherFiles;
    ScheduleList otherList;
    // Must stay below otherFiles, which it is built from: members are initialized in the order
    // they are declared.
    ScheduleFile otherFile{otherFiles, yield, folder()};
};

TEST_F(OtherWritersTest, AnEntryAddedInTheWindowKeepsTheOneAnotherWriterAdded) {
    otherFile.GetFileData(otherList);
    ASSERT_TRUE(otherFile.save(
        otherList, {LineChange::Kind::Add, "1:00 AM-Reboot-Repeat YES-Monday"}, IfNotSaved::Undo));
    // The window loaded before the 1:00 AM line was written and gets no tick here, so writing out
    // its list as it stood would lose that line.
    addInWindow("2");
    EXPECT_EQ(bytesOnDisk(), "1:00 AM-Reboot-Repeat YES-Monday\r\n"
                             "2:15 PM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    EXPECT_EQ(form->schedule().lines(),
              (std::vector<std::string>{"1:00 AM-Reboot-Repeat YES-Monday",
                                        "2:15 PM-LockWorkStation-Repeat YES-Every Day"}));
    EXPECT_NE(lastMessage().find("time has been set"), std::string::npos);
}

TEST_F(OtherWritersTest, ARunOnceEntryTheServiceTookOutDoesNotComeBackWhenTheWindowSaves) {
    const std::string once = "9:31 AM-Reboot-Repeat NO-Every Day";
    addLines({once, "9:45 AM-Reboot-Repeat YES-Every Day"});
    fakes::SettingsStore serviceSettings;
    fakes::PowerSystem servicePower;
    // Read only after addLines, so that the service's list holds the run-once line it is about to
    // take out.
    otherFile.GetFileData(otherList);
    ScheduledDispatch service{otherList, otherFile, serviceSettings, servicePower};
    ASSERT_TRUE(service.RunAction("Reboot", "Repeat NO", once));

    addInWindow("3");
    // Only the 9:31 AM line is gone, and "3:15" comes before "9:45" because lines are ordered as
    // text.
    EXPECT_EQ(bytesOnDisk(), "3:15 PM-LockWorkStation-Repeat YES-Every Day\r\n"
                             "9:45 AM-Reboot-Repeat YES-Every Day\r\n\r\n");
    EXPECT_EQ(form->schedule().count(), 2);
}

TEST_F(OtherWritersTest, EachTickShowsWhatAnotherWriterChanged) {
    addLines({"1:00 AM-Reboot-Repeat YES-Monday", "2:00 AM-Reboot-Repeat YES-Monday"});
    // One line goes, one comes, and the last ends in a bare newline with no blank line after it,
    // as a hand edit might leave it.
    ASSERT_TRUE(testing::writeFileBytes(schedulePath(), "2:00 AM-Reboot-Repeat YES-Monday\r\n"
                                                        "4:00 AM-Reboot-Repeat YES-Monday\n"));
    tick();
    EXPECT_EQ(form->schedule().lines(),
              (std::vector<std::string>{"2:00 AM-Reboot-Repeat YES-Monday",
                                        "4:00 AM-Reboot-Repeat YES-Monday"}));
    ASSERT_TRUE(QFile::remove(schedulePath()));
    tick();
    EXPECT_EQ(form->schedule().count(), 0) << "no file, no entries";
}

// The rows moved under the user's selection; the line they chose is the one that goes.
TEST_F(OtherWritersTest, RemoveItTakesOutTheSelectedLineThoughTheFileChangedMeanwhile) {
    addLines({"5:00 AM-Reboot-Repeat YES-Monday", "6:00 AM-Reboot-Repeat YES-Monday"});
    ASSERT_TRUE(testing::writeFileBytes(schedulePath(), "1:00 AM-Reboot-Repeat YES-Monday\r\n"
                                                        "5:00 AM-Reboot-Repeat YES-Monday\r\n"
                                                        "6:00 AM-Reboot-Repeat YES-Monday\r\n"));
    // Row 1 is 6:00 AM in the window's list but 5:00 AM in the file by now, so removing by row
    // number would take out the wrong line.
    select(1);
    click("Command2");
    EXPECT_EQ(bytesOnDisk(), "1:00 AM-Reboot-Repeat YES-Monday\r\n"
                             "5:00 AM-Reboot-Repeat YES-Monday\r\n\r\n");
    EXPECT_EQ(form->schedule().lines(),
              (std::vector<std::string>{"1:00 AM-Reboot-Repeat YES-Monday",
                                        "5:00 AM-Reboot-Repeat YES-Monday"}));
}

} // namespace
} // namespace lullmark
