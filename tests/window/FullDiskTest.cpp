// The window over a real filesystem with no space left: "Add It", "Remove It" and a run-once entry
// due at a tick leave the schedule and the record of served minutes byte for byte, the user is
// told why, and the run-once entry is not carried out, nor after a restart in the same minute.

#include "support/FullDisk.h"
#include "window/FormFixture.h"

#include <QTimer>

namespace lullmark {
namespace {

constexpr const char* Schedule = "9:05 PM-Force Reboot-Repeat NO-Every Day\r\n"
                                 "10:00 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";
constexpr const char* Record = "2026-12-13 21:05 +0000\n9:05 PM-Force Reboot-Repeat NO-Every Day\n";

class FullDiskTest : public FormFixture {
protected:
    void SetUp() override {
        if (disk.refused()) {
            GTEST_SKIP() << disk.failure();
        }
        ASSERT_TRUE(disk.mounted()) << disk.failure();
        ASSERT_TRUE(testing::writeFileBytes(schedulePath(), Schedule));
        ASSERT_TRUE(testing::writeFileBytes(recordPath(), Record));
        ASSERT_TRUE(disk.fill());
        clock.set(2026, 12, 14, 21, 5, 2); // the run-once entry is due
        startWindow();
    }
    void startWindow() {
        startForm();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void tick() { ASSERT_TRUE(QMetaObject::invokeMethod(child<QTimer>("TimerData"), "timeout")); }
    QString recordPath() const { return dir.filePath(QStringLiteral("lullmark-served")); }
    void expectFilesUnchanged() const {
        EXPECT_EQ(bytesOnDisk(), Schedule);
        EXPECT_EQ(testing::fileBytes(recordPath()), Record);
    }
    std::string told() const {
        return "The schedule could not be saved to " + schedulePath().toStdString() +
               "\r\nNo space left on device";
    }

    testing::FullDisk disk{folder()};
};

TEST_F(FullDiskTest, AddItAndRemoveItChangeNothingAndSayWhy) {
    choose("Option1");
    choose("Option8");
    setTime("10", "30", "PM");
    click("Command1");
    expectFilesUnchanged();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(lastMessage(), told()) << "no confirmation";

    select(0);
    click("Command2");
    expectFilesUnchanged();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(lastMessage(), told());
}

TEST_F(FullDiskTest, ARunOnceEntryThatCannotBeTakenOutIsNotCarriedOutNorAfterARestart) {
    tick();
    tick();
    EXPECT_EQ(power.calls, std::vector<std::string>{});
    expectFilesUnchanged();
    ASSERT_EQ(boxes.shown.size(), 1u) << "told once in its minute";
    EXPECT_EQ(lastMessage().rfind(told() + "\r\n", 0), 0u) << lastMessage();
    EXPECT_NE(lastMessage().find("runs only once and could not be taken out of the schedule, so "
                                 "it was not carried out"),
              std::string::npos);

    startWindow();
    tick();
    EXPECT_EQ(power.calls, std::vector<std::string>{});
    expectFilesUnchanged();
}

} // namespace
} // namespace lullmark
