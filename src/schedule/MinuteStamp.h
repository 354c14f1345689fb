#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lullmark {

// A wall minute and the UTC offset it had, as the records beside the schedule write it for a
// reader's eyes: "2026-10-25 02:30 +0200".
struct MinuteStamp {
    std::int64_t minute;
    int offset;
};

std::string writeStamp(const MinuteStamp& stamp);
// Nothing for a line that is not exactly a stamp of a real date and time.
std::optional<MinuteStamp> readStamp(const std::string& line);

} // namespace lullmark
