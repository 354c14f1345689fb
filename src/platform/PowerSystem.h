#pragma once

#include <cstdint>

namespace lullmark {

// The operating system's side of the power actions. Every call returns as soon as the request
// is handed over; refusals are the implementation's to report.
class PowerSystem {
public:
    virtual ~PowerSystem() = default;
    virtual void enableShutdownPrivilege() = 0;
    virtual void exitWindows(std::uint32_t exitFlags) = 0;
    virtual void lockWorkStation() = 0;
};

} // namespace lullmark
