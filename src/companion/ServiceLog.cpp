/*
 * Writes each message as one escaped line to the stream, then hands that line to the echo if one
 * is set.
 */
#include "companion/ServiceLog.h"

#include "platform/EscapedText.h"

#include <utility>

namespace lullmark {

ServiceLog::ServiceLog(std::ostream& out, bool toJournal)
    : out_(out)
    , toJournal_(toJournal) {}

void ServiceLog::alsoTo(std::function<void(LogPriority, const std::string&)> echo) {
    // A later call replaces the earlier echo.
    echo_ = std::move(echo);
}

void ServiceLog::write(LogPriority priority, std::string_view message) {
    if (toJournal_) {
        out_ << '<' << static_cast<int>(priority) << '>';
    } else {
        out_ << "lullmark-service: ";
    }
    const std::string line = escapedBytes(message);
    // std::endl flushes, so each line is out before the echo runs.
    out_ << line << std::endl;
    if (echo_) {
        echo_(priority, line);
    }
}

} // namespace lullmark
