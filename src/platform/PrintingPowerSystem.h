#pragma once

#include "platform/PowerSystem.h"

#include <ostream>

namespace lullmark {

// Prints each request instead of making it: for trying the program without rebooting.
class PrintingPowerSystem : public PowerSystem {
public:
    explicit PrintingPowerSystem(std::ostream& out);
    void enableShutdownPrivilege() override {}
    void exitWindows(std::uint32_t exitFlags) override;
    void lockWorkStation() override;

private:
    std::ostream& out_;
};

} // namespace lullmark
