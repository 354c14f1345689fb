#pragma once

#include "platform/EventYield.h"

#include <windows.h>

namespace lullmark {

// Dispatches the messages waiting in this thread's queue.
class Win32EventYield : public EventYield {
public:
    // Lets pending messages run once `Interval` has passed since they last did, or since the
    // first yield, and returns at once otherwise: a pass over the queue costs far more than the
    // work a walk does for a line. So a short start-up runs whole before the first message, and
    // the program is found idle only in its main loop.
    void yield() override;
    void waitForEvents(std::chrono::milliseconds slice) override;

    // The tick count moves in steps of the system timer (about 16 ms), so messages run at most
    // that far apart in a walk; reading it costs next to nothing.
    static constexpr ULONGLONG Interval = 10;

private:
    void runPending();

    static constexpr ULONGLONG NotYet = ~ULONGLONG{0};
    ULONGLONG nextRun_ = NotYet;
};

// Dispatches the messages waiting in this thread's queue now, leaving a quit message for the main
// loop.
void runWaitingMessages();

} // namespace lullmark
