#pragma once

#include <optional>
#include <string>

namespace lullmark {

// What the system's service manager says of the companion service, where the platform has one
// that any user may ask.
class ServiceState {
public:
    virtual ~ServiceState() = default;
    // Whether the service is installed; nothing when the service manager does not say.
    virtual std::optional<bool> installed() = 0;
    // Why this copy of the program cannot install the service, as the service program itself
    // would refuse it; nothing when nothing speaks against it.
    virtual std::optional<std::string> whyNotInstallable() = 0;
};

} // namespace lullmark
