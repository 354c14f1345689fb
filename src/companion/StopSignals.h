#pragma once

#include <QSocketNotifier>

#include <memory>

namespace lullmark {

// Turns SIGTERM and SIGINT into a quit of the event loop, so that the service stops between two
// checks and never in the middle of saving the schedule.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Runs the event loop until a stop signal comes; returns its exit status.
    int exec();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace lullmark
