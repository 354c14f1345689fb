#pragma once

#include "platform/Clock.h"

#include <QDateTime>

namespace lullmark {

class QtClock : public Clock {
public:
    LocalTime now() override;
};

LocalTime localTimeOf(const QDateTime& time);

} // namespace lullmark
