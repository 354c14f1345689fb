// The window warns of a scheduled reboot, log-off or shut-down a minute ahead. Without a
// notification server (none here), the warning is a box that blocks nothing; "Not this time"
// there serves the minute without a request.
#include "window/WarningFixture.h"

#include <QApplication>

namespace lullmark {
namespace {

using WarningTest = WarningFixture;

TEST_F(WarningTest, NotThisTimeServesTheMinuteWithoutARequest) {
    timeout("TimerWarn");
    QMessageBox* box = warningBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->text(), QStringLiteral("Lullmark will reboot this computer at 9:31 AM. Programs "
                                          "will be closed without asking."));
    timeout("TimerWarn");
    EXPECT_EQ(form->findChildren<QMessageBox*>("WarningBox").size(), 1) << "warned once";

    QAbstractButton* notThisTime = notThisTimeOf(box);
    ASSERT_NE(notThisTime, nullptr);
    QTest::mouseClick(notThisTime, Qt::LeftButton);

    clock.set(2026, 3, 10, 9, 31, 3);
    timeout("TimerData");
    EXPECT_EQ(power.calls, std::vector<std::string>{"lock"}) << "the lock only";
    EXPECT_EQ(bytesOnDisk(), "9:31 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
}

// The box waits for no one: the minute acts in full while it is open, and "Not this time" chosen
// after the minute began changes nothing and says so.
TEST_F(WarningTest, AnOpenBoxLeavesTheMinuteToActAndALateAnswerChangesNothing) {
    timeout("TimerWarn");
    QMessageBox* box = warningBox();
    ASSERT_NE(box, nullptr);
    clock.set(2026, 3, 10, 9, 31, 3);
    timeout("TimerWarn");
    timeout("TimerData");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6", "lock"}));
    EXPECT_EQ(bytesOnDisk(), "9:31 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
    ASSERT_EQ(boxTexts().size(), 1) << "still open, and no second warning";

    QTest::mouseClick(notThisTimeOf(box), Qt::LeftButton);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("The answer came after 9:31 AM had begun, too "
                                                     "late to change what Lullmark does then.")});
    timeout("TimerData");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6", "lock"}));
    EXPECT_EQ(bytesOnDisk(), "9:31 AM-LockWorkStation-Repeat YES-Every Day\r\n\r\n");
}

// Enter and Escape on the box only close it: a key meant for another window as the box came up
// never declines the minute. (That it comes up without taking the keys is the window system's to
// honour; the offscreen platform gives every new window the keys.)
class WarningKeysTest : public WarningTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(WarningKeysTest, OnlyCloseTheBox) {
    timeout("TimerWarn");
    QMessageBox* box = warningBox();
    ASSERT_NE(box, nullptr);
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keyClick(QApplication::focusWidget(), GetParam());
    EXPECT_TRUE(QTest::qWaitFor([&] { return warningBox() == nullptr; }, 1000)) << "still open";
    clock.set(2026, 3, 10, 9, 31, 3);
    timeout("TimerData");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6", "lock"}))
        << "a key declined the reboot";
}

INSTANTIATE_TEST_SUITE_P(Keys, WarningKeysTest, ::testing::Values(Qt::Key_Return, Qt::Key_Escape),
                         [](const auto& info) {
                             return std::string(info.param == Qt::Key_Return ? "Enter" : "Escape");
                         });

// Nobody answered: the box goes once the minute has passed.
TEST_F(WarningTest, TheBoxGoesWhenTheMinuteHasPassed) {
    timeout("TimerWarn");
    QMessageBox* box = warningBox();
    ASSERT_NE(box, nullptr);
    auto* expiry = box->findChild<QTimer*>(QStringLiteral("WarningExpiry"));
    ASSERT_NE(expiry, nullptr);
    EXPECT_TRUE(expiry->isActive());
    ASSERT_TRUE(QMetaObject::invokeMethod(expiry, "timeout"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return warningBox() == nullptr; }, 1000)) << "still open";
}

TEST_F(WarningTest, UncheckedNothingIsShownAndTheMinuteActsAsAlways) {
    child<QAction>("WarnBeforeActingM")->trigger();
    timeout("TimerWarn");
    EXPECT_EQ(warningBox(), nullptr);
    clock.set(2026, 3, 10, 9, 31, 3);
    timeout("TimerData");
    EXPECT_EQ(power.calls, (std::vector<std::string>{"privilege", "exit 6", "lock"}));
}

} // namespace
} // namespace lullmark
