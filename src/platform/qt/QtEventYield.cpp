/*
 * Runs Qt's pending events from inside long work, with a countdown and an elapsed timer deciding
 * when yield() does so.
 */
#include "platform/qt/QtEventYield.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace lullmark {

void QtEventYield::yield() {
    if (yieldsUntilClockRead_ > 0) {
        --yieldsUntilClockRead_;
        return;
    }
    // With 64, calls 1, 65 and 129 read the clock; the 63 between only count down.
    yieldsUntilClockRead_ = YieldsPerClockRead - 1;
    if (sinceEventsRan_.isValid() && sinceEventsRan_.elapsed() < Interval.count()) {
        return;
    }
    QCoreApplication::processEvents();
    sinceEventsRan_.start();
}

void QtEventYield::waitForEvents(std::chrono::milliseconds slice) {
    QEventLoop loop;
    QTimer::singleShot(slice, &loop, &QEventLoop::quit);
    loop.exec();
    sinceEventsRan_.start();
}

} // namespace lullmark
