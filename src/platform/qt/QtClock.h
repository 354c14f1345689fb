#pragma once

#include "platform/Clock.h"

namespace lullmark {

class QtClock : public Clock {
public:
    LocalTime now() override;
};

} // namespace lullmark
