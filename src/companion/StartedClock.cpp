/*
 * Keeps only the difference in seconds between `start` and the system clock, and adds it at each
 * reading.
 */
#include "companion/StartedClock.h"

#include "platform/qt/QtClock.h"

namespace lullmark {

StartedClock::StartedClock(const QDateTime& start)
    : offsetSeconds_(start.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch()) {}

LocalTime StartedClock::now() {
    return QtClock::at(QDateTime::currentSecsSinceEpoch() + offsetSeconds_);
}

} // namespace lullmark
