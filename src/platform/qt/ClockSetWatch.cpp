#include "platform/qt/ClockSetWatch.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace lullmark {

ClockSetWatch::ClockSetWatch(std::function<void()> clockSet)
    : clockSet_(std::move(clockSet))
    , fd_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    bool setMeanwhile = false;
    if (fd_ < 0 || !arm(setMeanwhile)) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { onReadable(); });
}

ClockSetWatch::~ClockSetWatch() {
    notifier_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// An alarm a year away on the wall clock that the system cancels whenever the clock is set. A
// set at the very moment of arming cancels the arming itself: it counts, and arming is tried
// again.
bool ClockSetWatch::arm(bool& setMeanwhile) {
    constexpr std::time_t AYear = 365 * 24 * 3600;
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        itimerspec far{};
        far.it_value.tv_sec = now.tv_sec + AYear;
        if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) ==
            0) {
            return true;
        }
        if (errno != ECANCELED) {
            return false;
        }
        setMeanwhile = true;
    }
}

void ClockSetWatch::onReadable() {
    std::uint64_t expirations = 0;
    bool set = ::read(fd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    if (!arm(set)) {
        notifier_->setEnabled(false);
    }
    if (set) {
        clockSet_();
    }
}

} // namespace lullmark
