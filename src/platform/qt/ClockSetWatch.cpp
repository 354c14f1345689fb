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
    if (fd_ < 0 || !arm()) {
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

// An alarm a year away on the wall clock that the system cancels whenever the clock is set.
bool ClockSetWatch::arm() {
    constexpr std::time_t AYear = 365 * 24 * 3600;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    itimerspec far{};
    far.it_value.tv_sec = now.tv_sec + AYear;
    return ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}

void ClockSetWatch::onReadable() {
    std::uint64_t expirations = 0;
    const bool set = ::read(fd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    if (!arm()) {
        notifier_->setEnabled(false);
        return;
    }
    if (set) {
        clockSet_();
    }
}

} // namespace lullmark
