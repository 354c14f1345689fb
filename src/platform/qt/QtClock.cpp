/*
 * Turns seconds since the epoch into local calendar fields and keeps the last result, so that
 * now() converts again only when the second differs, even if the clock went back.
 */
#include "platform/qt/QtClock.h"

#include <QDateTime>

namespace lullmark {
LocalTime QtClock::at(std::int64_t epochSeconds) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(epochSeconds);
    const QDate date = now.date();
    const QTime time = now.time();
    LocalTime local;
    local.year = date.year();
    local.month = date.month();
    local.day = date.day();
    local.hour = time.hour();
    local.minute = time.minute();
    local.second = time.second();
    // Sunday becomes 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
    local.weekday = date.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 .. Sunday = 7
    local.epochSeconds = epochSeconds;
    return local;
}

LocalTime QtClock::now() {
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (!lastSecond_ || lastSecond_->epochSeconds != second) {
        lastSecond_ = at(second);
    }
    return *lastSecond_;
}

} // namespace lullmark
