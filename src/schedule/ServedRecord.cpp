#include "schedule/ServedRecord.h"

#include "platform/Product.h"
#include "platform/RegularFile.h"
#include "schedule/WallMinutes.h"

#include <cstdio>
#include <cstdlib>

namespace lullmark {
namespace {

// "2026-10-25 02:30 +0200": the wall minute and the UTC offset it had, for a reader's eyes.
std::string stampOf(std::int64_t minute, int offset) {
    const LocalTime time = atWallMinute(minute);
    const int offsetAbs = std::abs(offset);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d %c%02d%02d", time.year, time.month,
                  time.day, time.hour, time.minute, offset < 0 ? '-' : '+', offsetAbs / 60,
                  offsetAbs % 60);
    return stamp;
}

struct Stamp {
    std::int64_t minute;
    int offset;
};

std::optional<Stamp> readStamp(const std::string& line) {
    LocalTime time;
    char sign = 0;
    int offsetHours = 0, offsetMinutes = 0, length = 0;
    if (std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d %c%2d%2d%n", &time.year, &time.month,
                    &time.day, &time.hour, &time.minute, &sign, &offsetHours, &offsetMinutes,
                    &length) != 8 ||
        static_cast<std::size_t>(length) != line.size() || (sign != '+' && sign != '-')) {
        return std::nullopt;
    }
    const std::int64_t minute = wallMinute(time);
    const LocalTime back = atWallMinute(minute);
    if (back.year != time.year || back.month != time.month || back.day != time.day ||
        time.hour > 23 || time.minute > 59 || offsetMinutes > 59) {
        return std::nullopt;
    }
    const int offset = offsetHours * 60 + offsetMinutes;
    return Stamp{minute, sign == '-' ? -offset : offset};
}

} // namespace

ServedRecord::ServedRecord(FileStore& files, std::string folder)
    : files_(files)
    , path_(std::move(folder).append(product::PathSeparator).append("lullmark-served")) {}

// A file as this program last saw it holds nothing new, and after a write that failed it holds
// less than this program knows.
std::optional<std::string> ServedRecord::reload() {
    auto bytes = files_.readAll(path_);
    auto refusal = bytes ? std::nullopt : notRegularFile(path_);
    const bool firstRefusal = refusal && !refused_;
    refused_ = refusal.has_value();
    if (bytes != seen_) {
        seen_ = std::move(bytes);
        if (seen_) {
            decode(*seen_);
        }
    }
    return firstRefusal ? refusal : std::nullopt;
}

bool ServedRecord::served(const LocalTime& minute, const std::string& entry) const {
    if (!minute_) {
        return false;
    }
    const std::int64_t asked = wallMinute(minute);
    if (asked < *minute_ - CorrectionMinutes) {
        return false;
    }
    return asked < *minute_ || (asked == *minute_ && entries_.contains(entry));
}

std::optional<std::string> ServedRecord::markServed(const LocalTime& minute,
                                                    const std::string& entry) {
    const std::int64_t asked = wallMinute(minute);
    if (minute_ != asked) {
        minute_ = asked;
        entries_.clear();
    }
    offset_ = utcOffsetMinutes(minute);
    entries_.insert(entry);
    std::string bytes = encode();
    auto failure = files_.replace(path_, bytes);
    if (!failure) {
        seen_ = std::move(bytes);
    }
    const bool firstFailure = failure && !lastWriteFailed_;
    lastWriteFailed_ = failure.has_value();
    return firstFailure ? failure : std::nullopt;
}

std::string ServedRecord::encode() const {
    std::string bytes = stampOf(*minute_, offset_) + "\n";
    for (const std::string& entry : entries_) {
        bytes += entry + "\n";
    }
    return bytes;
}

// A record that does not read whole is left aside, and what this program knew stands.
void ServedRecord::decode(const std::string& bytes) {
    const auto firstEnd = bytes.find('\n');
    if (firstEnd == std::string::npos || bytes.back() != '\n') {
        return;
    }
    const auto stamp = readStamp(bytes.substr(0, firstEnd));
    if (!stamp) {
        return;
    }
    std::set<std::string> entries;
    for (std::size_t start = firstEnd + 1; start < bytes.size();) {
        const auto end = bytes.find('\n', start);
        entries.insert(bytes.substr(start, end - start));
        start = end + 1;
    }
    minute_ = stamp->minute;
    offset_ = stamp->offset;
    entries_ = std::move(entries);
}

} // namespace lullmark
