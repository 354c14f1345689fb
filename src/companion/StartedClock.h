#pragma once

#include "platform/Clock.h"

#include <QDateTime>

namespace lullmark {

// The local clock as if it had shown `start` at the moment this clock was made; it runs on at the
// real pace from there. Only tests set the service's time this way (LULLMARK_SERVICE_TEST_TIME).
class StartedClock : public Clock {
public:
    explicit StartedClock(const QDateTime& start);
    LocalTime now() override;

private:
    qint64 offsetSeconds_;
};

} // namespace lullmark
