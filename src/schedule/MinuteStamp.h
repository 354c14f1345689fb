#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A record's bytes: its stamp's line, then a line for each of its entries.
struct StampedLines {
    MinuteStamp stamp;
    std::vector<std::string> lines;
};
std::string writeStampedLines(const StampedLines& record);
// Nothing for bytes that do not read whole: no stamp, or a last line cut short.
std::optional<StampedLines> readStampedLines(const std::string& bytes);

} // namespace lullmark
