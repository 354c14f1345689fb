#include "platform/qt/QtEventYield.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace lullmark {
namespace {

TEST(QtEventYieldTest, TheFirstYieldRunsWhatIsPending) {
    QtEventYield yield;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    yield.yield();
    EXPECT_TRUE(ran);
}

// A long walk yields on every line; events posted in the middle of it still run before it ends.
TEST(QtEventYieldTest, EventsRunInTheMiddleOfALongWalk) {
    QtEventYield yield;
    yield.yield();
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer walk;
    walk.start();
    while (!ran && walk.elapsed() < 10000) { // ends as soon as the event has run
        yield.yield();
    }
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace lullmark
