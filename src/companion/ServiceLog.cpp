#include "companion/ServiceLog.h"

#include <utility>

namespace lullmark {
namespace {

std::string escapedControlBytes(std::string_view message) {
    constexpr char Hex[] = "0123456789abcdef";
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            line.append("\\x").push_back(Hex[byte >> 4]);
            line.push_back(Hex[byte & 15]);
        } else {
            line.push_back(c);
        }
    }
    return line;
}

} // namespace

ServiceLog::ServiceLog(std::ostream& out, bool toJournal)
    : out_(out)
    , toJournal_(toJournal) {}

void ServiceLog::alsoTo(std::function<void(LogPriority, const std::string&)> echo) {
    echo_ = std::move(echo);
}

void ServiceLog::write(LogPriority priority, std::string_view message) {
    if (toJournal_) {
        out_ << '<' << static_cast<int>(priority) << '>';
    } else {
        out_ << "lullmark-service: ";
    }
    const std::string line = escapedControlBytes(message);
    out_ << line << std::endl;
    if (echo_) {
        echo_(priority, line);
    }
}

} // namespace lullmark
