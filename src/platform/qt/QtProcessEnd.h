/*
 * Ends the process at once, flushing C streams but running no destructors.
 */
#pragma once

#include "platform/ProcessEnd.h"

namespace lullmark {

class QtProcessEnd : public ProcessEnd {
public:
    [[noreturn]] void endNow() override;
};

} // namespace lullmark
