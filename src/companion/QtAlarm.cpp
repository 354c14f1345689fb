/*
 * Runs the handler once per arming, through a Qt timer.
 */
#include "companion/QtAlarm.h"

namespace lullmark {

QtAlarm::QtAlarm() {
    timer_.setSingleShot(true);
    // A coarse timer may stray by 5%, about 3 s in a minute's wait.
    timer_.setTimerType(Qt::PreciseTimer);
}

void QtAlarm::onAlarm(std::function<void()> handler) {
    QObject::connect(&timer_, &QTimer::timeout, std::move(handler));
}

void QtAlarm::arm(std::chrono::milliseconds wait) {
    timer_.start(wait);
}

} // namespace lullmark
