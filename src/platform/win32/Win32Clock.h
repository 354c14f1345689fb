#pragma once

#include "platform/Clock.h"

namespace lullmark {

// The local date and time of Windows.
class Win32Clock : public Clock {
public:
    LocalTime now() override;
};

} // namespace lullmark
