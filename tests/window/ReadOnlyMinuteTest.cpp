// The window over a schedule file it may read but not replace, holding a run-once reboot and a
// repeating lock due in one minute: the lock is requested in its minute before the run-once's
// failure box comes up, and while that box stands unanswered past the minute nothing more is
// requested, then or at the next tick.

#include "window/FormFixture.h"

#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace lullmark {
namespace {

constexpr const char* Schedule = "9:05 PM-Reboot-Repeat NO-Every Day\r\n"
                                 "9:05 PM-LockWorkStation-Repeat YES-Every Day\r\n\r\n";

class ReadOnlyMinuteTest : public FormFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::writeFileBytes(schedulePath(), Schedule));
        ASSERT_EQ(::chmod(schedulePath().toLocal8Bit().constData(), 0444), 0);
        ASSERT_EQ(::chmod(folder().c_str(), 0777), 0) << "the record may still be written";
        clock.set(2026, 12, 14, 21, 5, 2);
        startForm();
    }
    void TearDown() override { ::chmod(folder().c_str(), 0755); }

    // One tick of the window's timer, as an ordinary user: root may replace any file.
    void tick() {
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::seteuid(65534), 0) << "root writes anywhere: tick as nobody";
        }
        const bool ran = QMetaObject::invokeMethod(child<QTimer>("TimerData"), "timeout");
        if (root) {
            ASSERT_EQ(::seteuid(0), 0);
        }
        ASSERT_TRUE(ran);
    }
};

TEST_F(ReadOnlyMinuteTest, TheRepeatingEntryIsRequestedInItsMinuteWhileTheBoxStands) {
    std::vector<std::string> requestedBeforeTheBox;
    boxes.onShow = [&] {
        requestedBeforeTheBox = power.calls;
        // The box stands unanswered until the next minute.
        clock.set(2026, 12, 14, 21, 6, 2);
    };
    tick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(lastMessage().rfind(
                  "The schedule could not be saved to " + schedulePath().toStdString(), 0),
              0u)
        << lastMessage();
    EXPECT_NE(lastMessage().find("runs only once and could not be taken out of the schedule"),
              std::string::npos)
        << lastMessage();
    EXPECT_EQ(requestedBeforeTheBox, std::vector<std::string>{"lock"})
        << "the lock in its minute, before the box; the run-once reboot never";
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"}) << "nothing once the box is answered";

    boxes.onShow = nullptr;
    tick();
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"}) << "nothing after the minute";
    EXPECT_EQ(bytesOnDisk(), Schedule);
}

} // namespace
} // namespace lullmark
