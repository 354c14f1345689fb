// SIGTERM and SIGINT stop the service's event loop, whenever they come.

#include "companion/StopSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace lullmark {
namespace {

constexpr int StillRunning = 99;

// What the loop returned; StillRunning when no stop ended it within a few seconds.
int runLoop(StopSignals& stopSignals) {
    QTimer::singleShot(5000, [] { QCoreApplication::exit(StillRunning); });
    return stopSignals.exec();
}

class StopSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalsTest, ASignalDuringTheLoopEndsIt) {
    StopSignals stopSignals;
    QTimer::singleShot(0, [signal = GetParam()] { std::raise(signal); });
    EXPECT_EQ(runLoop(stopSignals), 0);
}

// The first check reads the schedule and lets events run before the loop has begun.
TEST_P(StopSignalsTest, ASignalTakenBeforeTheLoopBeganEndsItAtOnce) {
    StopSignals stopSignals;
    std::raise(GetParam());
    QCoreApplication::processEvents();
    EXPECT_EQ(runLoop(stopSignals), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT));

} // namespace
} // namespace lullmark
