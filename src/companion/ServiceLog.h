#pragma once

#include <ostream>
#include <string>

namespace lullmark {

// The service's log: one line a message, each with the program's name in front, so that the
// journal shows where it came from.
class ServiceLog {
public:
    explicit ServiceLog(std::ostream& out);
    void write(const std::string& message);

private:
    std::ostream& out_;
};

} // namespace lullmark
