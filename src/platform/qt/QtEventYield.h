#pragma once

#include "platform/EventYield.h"

namespace lullmark {

class QtEventYield : public EventYield {
public:
    void yield() override;
    void waitForEvents(std::chrono::milliseconds slice) override;
};

} // namespace lullmark
