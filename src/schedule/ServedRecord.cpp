/*
 * Keeps one wall minute and the entries served in it, in memory and in a file that is replaced
 * whole at each mark. reload() lets the file override memory only when its bytes differ from
 * seen_, served() answers from memory alone, and markServed() changes memory before it writes. A
 * caller therefore reloads before it asks, or it misses what another program wrote.
 */
#include "schedule/ServedRecord.h"

#include "platform/Product.h"
#include "platform/RegularFile.h"
#include "schedule/MinuteStamp.h"
#include "schedule/WallMinutes.h"

namespace lullmark {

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
    // With 03:00 recorded, 02:00 is 60 minutes back and counts as served for every entry; 23:00
    // the evening before is 240 back, more than 180, and does not.
    if (asked < *minute_ - CorrectionMinutes) {
        return false;
    }
    return asked < *minute_ || (asked == *minute_ && entries_.contains(entry));
}

std::optional<std::string> ServedRecord::markServed(const LocalTime& minute,
                                                    const std::string& entry) {
    const std::int64_t asked = wallMinute(minute);
    // An empty minute_ compares unequal too, so the first mark also starts a fresh set.
    if (minute_ != asked) {
        minute_ = asked;
        entries_.clear();
    }
    offset_ = utcOffsetMinutes(minute);
    entries_.insert(entry);
    std::string bytes = encode();
    auto failure = files_.replace(path_, bytes);
    // After a failed write seen_ keeps the old bytes, so reload() does not put an unchanged,
    // outdated file over the newer entries in memory.
    if (!failure) {
        seen_ = std::move(bytes);
    }
    const bool firstFailure = failure && !lastWriteFailed_;
    lastWriteFailed_ = failure.has_value();
    return firstFailure ? failure : std::nullopt;
}

// Needs minute_ to be set, as markServed() has done by then.
std::string ServedRecord::encode() const {
    return writeStampedLines({{*minute_, offset_}, {entries_.begin(), entries_.end()}});
}

// A record that does not read whole is left aside, and what this program knew stands.
void ServedRecord::decode(const std::string& bytes) {
    auto record = readStampedLines(bytes);
    if (!record) {
        return;
    }
    minute_ = record->stamp.minute;
    offset_ = record->stamp.offset;
    entries_ = {std::make_move_iterator(record->lines.begin()),
                std::make_move_iterator(record->lines.end())};
}

} // namespace lullmark
