#pragma once

#include "platform/PowerSystem.h"

namespace lullmark {

class Win32PowerSystem : public PowerSystem {
public:
    void enableShutdownPrivilege() override;
    void exitWindows(std::uint32_t exitFlags) override;
    void lockWorkStation() override;
};

} // namespace lullmark
