#pragma once

#include <chrono>

namespace lullmark {

// Lets pending window messages and events run in the middle of a long handler.
class EventYield {
public:
    virtual ~EventYield() = default;
    // Runs what is pending and returns at once.
    virtual void yield() = 0;
    // Runs events as they come for at most `slice`, sleeping while there are none.
    virtual void waitForEvents(std::chrono::milliseconds slice) = 0;
};

} // namespace lullmark
