#include "companion/ServiceLog.h"

namespace lullmark {

ServiceLog::ServiceLog(std::ostream& out)
    : out_(out) {}

void ServiceLog::write(const std::string& message) {
    out_ << "lullmark-service: " << message << std::endl;
}

} // namespace lullmark
