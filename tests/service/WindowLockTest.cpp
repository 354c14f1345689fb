// The lock by which windows tell the service that they run, on a real file.

#include "companion/WindowLock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace lullmark {
namespace {

class WindowLockTest : public ::testing::Test {
protected:
    // Whether a window could take its shared lock at once.
    bool windowCouldStart() const {
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        const bool free = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }
    // What the service's gate finds, let go at once.
    bool windowRunning() {
        const bool held = gate.holdOffWindows();
        gate.letWindowsIn();
        return !held;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lullmark-window.lock"));
    WindowLockGate gate{path};
};

TEST_F(WindowLockTest, TwoWindowsHoldItTogetherAndItIsFreeWhenBothHaveEnded) {
    EXPECT_FALSE(windowRunning());
    auto first = std::make_unique<WindowLock>(path);
    auto second = std::make_unique<WindowLock>(path);
    EXPECT_TRUE(first->held());
    EXPECT_TRUE(second->held());
    EXPECT_TRUE(windowRunning());
    first.reset();
    EXPECT_TRUE(windowRunning());
    second.reset();
    EXPECT_FALSE(windowRunning());
}

TEST_F(WindowLockTest, AWindowWaitsWhileTheServiceChecks) {
    ASSERT_TRUE(gate.holdOffWindows());
    EXPECT_FALSE(windowCouldStart());
    gate.letWindowsIn();
    EXPECT_TRUE(windowCouldStart());
    const WindowLock window(path);
    EXPECT_TRUE(window.held());
}

TEST_F(WindowLockTest, AWindowThatCannotTakeItStillStarts) {
    const WindowLock lock(dir.filePath(QStringLiteral("missing/lullmark-window.lock")));
    EXPECT_FALSE(lock.held());
}

} // namespace
} // namespace lullmark
