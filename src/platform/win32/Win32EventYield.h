#pragma once

#include "platform/EventYield.h"

namespace lullmark {

// Dispatches the messages waiting in this thread's queue.
class Win32EventYield : public EventYield {
public:
    void yield() override;
    void waitForEvents(std::chrono::milliseconds slice) override;
};

} // namespace lullmark
