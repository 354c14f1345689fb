#pragma once

#include "companion/ServiceLog.h"
#include "platform/Warnings.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace lullmark {

// The service's warnings: shown where `show` can show one (it tells why it could not), and logged
// either way, so that a warning nobody could see is still on record.
class ServiceWarnings : public Warnings {
public:
    using Show = std::function<std::optional<std::string>(
        const std::string& text, std::chrono::seconds shownFor, std::function<void()> declined)>;

    ServiceWarnings(ServiceLog& log, Show show)
        : log_(log)
        , show_(std::move(show)) {}

    void warn(const std::string& text, std::chrono::seconds shownFor,
              std::function<void()> declined) override;
    void tell(const std::string& text) override;

private:
    ServiceLog& log_;
    Show show_;
};

} // namespace lullmark
