/*
 * Declares the Windows way to end the process without returning.
 */
#pragma once

#include "platform/ProcessEnd.h"

namespace lullmark {

class Win32ProcessEnd : public ProcessEnd {
public:
    [[noreturn]] void endNow() override;
};

} // namespace lullmark
