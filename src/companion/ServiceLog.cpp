#include "companion/ServiceLog.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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

void ServiceLog::write(LogPriority priority, std::string_view message) {
    if (toJournal_) {
        out_ << '<' << static_cast<int>(priority) << '>';
    } else {
        out_ << "lullmark-service: ";
    }
    out_ << escapedControlBytes(message) << std::endl;
}

// systemd names the journal's stream as "device:inode"; a program started from a service's
// child inherits the variable with its standard error somewhere else.
bool standardErrorIsJournal() {
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat errors {};
    if (!stream || ::fstat(STDERR_FILENO, &errors) != 0) {
        return false;
    }
    const std::string own = std::to_string(errors.st_dev) + ":" + std::to_string(errors.st_ino);
    return own == stream;
}

} // namespace lullmark
