#include "companion/StartedClock.h"

#include "platform/qt/QtClock.h"

namespace lullmark {

StartedClock::StartedClock(const QDateTime& start)
    : offsetMs_(QDateTime::currentDateTime().msecsTo(start)) {}

LocalTime StartedClock::now() {
    return localTimeOf(QDateTime::currentDateTime().addMSecs(offsetMs_));
}

} // namespace lullmark
