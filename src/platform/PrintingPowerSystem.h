#pragma once

#include "platform/PowerSystem.h"

#include <ostream>
#include <string>

namespace lullmark {

// Prints each request instead of making it: for trying the program without rebooting.
class PrintingPowerSystem : public PowerSystem {
public:
    // To standard output, through the C library: the window then never sets up the C++ streams.
    PrintingPowerSystem() = default;
    // To a stream of the program's own, such as a service's log.
    explicit PrintingPowerSystem(std::ostream& out);
    void enableShutdownPrivilege() override {}
    void exitWindows(std::uint32_t exitFlags) override;
    void lockWorkStation() override;

private:
    void print(const std::string& request);

    std::ostream* out_ = nullptr;
};

} // namespace lullmark
