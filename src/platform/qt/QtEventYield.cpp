#include "platform/qt/QtEventYield.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace lullmark {

void QtEventYield::yield() {
    QCoreApplication::processEvents();
}

void QtEventYield::waitForEvents(std::chrono::milliseconds slice) {
    QEventLoop loop;
    QTimer::singleShot(slice, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace lullmark
