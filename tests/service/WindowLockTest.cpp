// The lock by which windows tell the service that they run, on a real file.

#include "companion/WindowLock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace lullmark {
namespace {

class WindowLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lullmark-window.lock"));
    WindowLockProbe probe{path};
};

TEST_F(WindowLockTest, NoWindowHasRunYet) {
    EXPECT_FALSE(probe.windowRunning());
}

TEST_F(WindowLockTest, TwoWindowsHoldItTogetherAndItIsFreeWhenBothHaveEnded) {
    auto first = std::make_unique<WindowLock>(path);
    auto second = std::make_unique<WindowLock>(path);
    EXPECT_TRUE(first->held());
    EXPECT_TRUE(second->held());
    EXPECT_TRUE(probe.windowRunning());
    EXPECT_TRUE(probe.windowRunning()); // testing it does not take it away
    first.reset();
    EXPECT_TRUE(probe.windowRunning());
    second.reset();
    EXPECT_FALSE(probe.windowRunning());
}

TEST_F(WindowLockTest, AWindowThatCannotTakeItStillStarts) {
    const WindowLock lock(dir.filePath(QStringLiteral("missing/lullmark-window.lock")));
    EXPECT_FALSE(lock.held());
}

} // namespace
} // namespace lullmark
