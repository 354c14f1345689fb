#pragma once

#include "platform/EventYield.h"

#include <thread>

namespace lullmark {

// For work that must not let events in (a writer holding its turn at a file, which a handler run
// meanwhile could ask for again), or that has none to let in (a thread of its own).
class NoEvents : public EventYield {
public:
    void yield() override {}
    void waitForEvents(std::chrono::milliseconds slice) override {
        std::this_thread::sleep_for(slice);
    }
};

} // namespace lullmark
