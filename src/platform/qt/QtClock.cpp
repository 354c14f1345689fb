#include "platform/qt/QtClock.h"

#include <QDateTime>

namespace lullmark {

LocalTime QtClock::now() {
    return localTimeOf(QDateTime::currentDateTime());
}

LocalTime localTimeOf(const QDateTime& now) {
    const QDate date = now.date();
    const QTime time = now.time();
    LocalTime local;
    local.year = date.year();
    local.month = date.month();
    local.day = date.day();
    local.hour = time.hour();
    local.minute = time.minute();
    local.second = time.second();
    local.weekday = date.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 .. Sunday = 7
    local.epochSeconds = now.toSecsSinceEpoch();
    return local;
}

} // namespace lullmark
