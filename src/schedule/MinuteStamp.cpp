/*
 * Writes and reads records made of a stamp line and then entry lines, each ended by a line feed. A
 * stamp shows a wall minute as a date and time, with its UTC offset, held in minutes, as hours and
 * minutes. Reading gives nothing when the stamp does not parse or the last line feed is absent.
 */
#include "schedule/MinuteStamp.h"

#include "schedule/WallMinutes.h"

#include <cstdio>
#include <cstdlib>

namespace lullmark {

std::string writeStamp(const MinuteStamp& stamp) {
    const LocalTime time = atWallMinute(stamp.minute);
    // The sign is written separately, so the parts must be positive: an offset of -210 is split as
    // 210 into 3 and 30 and written "-0330".
    const int offsetAbs = std::abs(stamp.offset);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d %c%02d%02d", time.year, time.month,
                  time.day, time.hour, time.minute, stamp.offset < 0 ? '-' : '+', offsetAbs / 60,
                  offsetAbs % 60);
    return text;
}

std::optional<MinuteStamp> readStamp(const std::string& line) {
    LocalTime time;
    char sign = 0;
    int offsetHours = 0, offsetMinutes = 0, length = 0;
    // sscanf does not count %n among its eight fields. It stores how many characters were used,
    // and comparing that with the line's size refuses trailing text.
    if (std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d %c%2d%2d%n", &time.year, &time.month,
                    &time.day, &time.hour, &time.minute, &sign, &offsetHours, &offsetMinutes,
                    &length) != 8 ||
        static_cast<std::size_t>(length) != line.size() || (sign != '+' && sign != '-')) {
        return std::nullopt;
    }
    const std::int64_t minute = wallMinute(time);
    const LocalTime back = atWallMinute(minute);
    // A date counts as real only if it comes back unchanged from the minute count. This compares
    // the date alone, so hour and minute have range tests of their own.
    if (back.year != time.year || back.month != time.month || back.day != time.day ||
        time.hour > 23 || time.minute > 59 || offsetMinutes > 59) {
        return std::nullopt;
    }
    const int offset = offsetHours * 60 + offsetMinutes;
    return MinuteStamp{minute, sign == '-' ? -offset : offset};
}

std::string writeStampedLines(const StampedLines& record) {
    std::string bytes = writeStamp(record.stamp) + "\n";
    for (const std::string& line : record.lines) {
        // An entry must not contain a line feed, or it would be read back as two.
        bytes.append(line) += '\n';
    }
    return bytes;
}

std::optional<StampedLines> readStampedLines(const std::string& bytes) {
    const auto firstEnd = bytes.find('\n');
    // Empty bytes fail the first test, so back() is not called on an empty string.
    if (firstEnd == std::string::npos || bytes.back() != '\n') {
        return std::nullopt;
    }
    const auto stamp = readStamp(bytes.substr(0, firstEnd));
    if (!stamp) {
        return std::nullopt;
    }
    StampedLines record{*stamp, {}};
    for (std::size_t start = firstEnd + 1; start < bytes.size();) {
        // The last byte is known to be a line feed, so this search always finds one. A record of
        // the stamp line alone gives no entries.
        const auto end = bytes.find('\n', start);
        record.lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return record;
}

} // namespace lullmark
