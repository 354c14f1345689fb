#include "platform/qt/ClockSetWatch.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

namespace lullmark {
namespace {

// Sets the real clock to the time it shows: a change of nothing that the system still reports.
bool setClockToItself() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ::clock_settime(CLOCK_REALTIME, &now) == 0;
}

// A clock set while the watch arms itself again (after the set before) cancels that arming; the
// watch must go on watching, not give up.
TEST(ClockSetWatchTest, GoesOnWatchingAfterSetsThatComeWhileItArmsItselfAgain) {
    if (!setClockToItself()) {
        GTEST_SKIP() << "setting the clock needs the right to (" << std::strerror(errno) << ")";
    }
    int sets = 0;
    const ClockSetWatch watch([&sets] { ++sets; });

    std::atomic<bool> done{false};
    std::thread setter([&done] {
        for (int i = 0; i < 3000; ++i) {
            setClockToItself();
        }
        done = true;
    });
    while (!done) {
        QCoreApplication::processEvents();
    }
    setter.join();
    QTest::qWait(100);
    ASSERT_GT(sets, 0);

    sets = 0;
    ASSERT_TRUE(setClockToItself());
    EXPECT_TRUE(QTest::qWaitFor([&sets] { return sets > 0; }, 2000));
}

} // namespace
} // namespace lullmark
