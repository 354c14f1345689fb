#pragma once

#include "platform/ServiceState.h"

#include <string>

namespace lullmark {

// The service manager's word on the service "Lullmark", which any user may ask, and the check by
// which the service program would refuse to install from this copy's folder.
class Win32ServiceState : public ServiceState {
public:
    explicit Win32ServiceState(std::string applicationFolder);
    std::optional<bool> installed() override;
    std::optional<std::string> whyNotInstallable() override;

private:
    std::string applicationFolder_;
};

} // namespace lullmark
