#pragma once

#include "companion/ServiceLoop.h"

#include <QTimer>

#include <functional>

namespace lullmark {

// The alarm on Qt's event loop, to the millisecond.
class QtAlarm : public Alarm {
public:
    QtAlarm();
    void onAlarm(std::function<void()> handler);
    void arm(std::chrono::milliseconds wait) override;

private:
    QTimer timer_;
};

} // namespace lullmark
