#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace lullmark {

// Tells at once when the wall clock is set (by hand, or by time synchronisation), so that the
// minute the clock lands in is checked then rather than at the next timer. Daylight saving and
// sleep do not set the clock: the minute's checks find those themselves. Where the system cannot
// tell, it never calls.
class ClockSetWatch {
public:
    explicit ClockSetWatch(std::function<void()> clockSet);
    ~ClockSetWatch();
    ClockSetWatch(const ClockSetWatch&) = delete;
    ClockSetWatch& operator=(const ClockSetWatch&) = delete;

private:
    bool arm(bool& setMeanwhile);
    void onReadable();

    std::function<void()> clockSet_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace lullmark
