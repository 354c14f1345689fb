// SIGTERM and SIGINT stop the service's event loop, whenever they come; SIGHUP reads the schedule
// again.

#include "companion/ServiceSignals.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace lullmark {
namespace {

constexpr int StillRunning = 99;

// What the loop returned; StillRunning when no stop ended it within a few seconds.
int runLoop(ServiceSignals& serviceSignals) {
    QTimer::singleShot(5000, [] { QCoreApplication::exit(StillRunning); });
    return serviceSignals.exec();
}

class ServiceSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(ServiceSignalsTest, ASignalDuringTheLoopEndsIt) {
    ServiceSignals serviceSignals;
    QTimer::singleShot(0, [signal = GetParam()] { std::raise(signal); });
    EXPECT_EQ(runLoop(serviceSignals), 0);
}

// The first check reads the schedule and lets events run before the loop has begun.
TEST_P(ServiceSignalsTest, ASignalTakenBeforeTheLoopBeganEndsItAtOnce) {
    ServiceSignals serviceSignals;
    std::raise(GetParam());
    QCoreApplication::processEvents();
    EXPECT_EQ(runLoop(serviceSignals), 0);
}

// A walk that handles no events between its requests still sees the stop.
TEST_P(ServiceSignalsTest, AStopIsKnownTheMomentItArrives) {
    ServiceSignals serviceSignals;
    EXPECT_FALSE(serviceSignals.requested());
    std::raise(GetParam());
    EXPECT_TRUE(serviceSignals.requested());
}

INSTANTIATE_TEST_SUITE_P(Signals, ServiceSignalsTest, ::testing::Values(SIGTERM, SIGINT));

TEST(ServiceSignalsHangUp, ReadsTheScheduleAgainAndGoesOn) {
    ServiceSignals serviceSignals;
    int reloads = 0;
    serviceSignals.onReload([&reloads] {
        if (++reloads == 2) {
            QCoreApplication::exit(StillRunning);
        }
    });
    QTimer::singleShot(0, [] {
        std::raise(SIGHUP);
        std::raise(SIGHUP);
    });
    EXPECT_EQ(runLoop(serviceSignals), StillRunning);
    EXPECT_EQ(reloads, 2);
    EXPECT_FALSE(serviceSignals.requested());
}

} // namespace
} // namespace lullmark
