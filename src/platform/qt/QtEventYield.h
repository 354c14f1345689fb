#pragma once

#include "platform/EventYield.h"

#include <QElapsedTimer>

namespace lullmark {

class QtEventYield : public EventYield {
public:
    // Lets pending events run once `Interval` has passed since they last did, and returns at
    // once otherwise: a walk over a long list stays responsive without polling every line.
    void yield() override;
    void waitForEvents(std::chrono::milliseconds slice) override;

    static constexpr std::chrono::milliseconds Interval{10};

private:
    // Reading the clock costs more than the work a walk does for most lines: it is read only
    // every so many yields.
    static constexpr int YieldsPerClockRead = 64;

    QElapsedTimer sinceEventsRan_;
    int yieldsUntilClockRead_ = 0;
};

} // namespace lullmark
