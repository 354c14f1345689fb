/*
 * Keeps one wall minute and, for each entry warned of in it, whether the user declined it, in
 * memory and in a file. Both marks go through mark(), which updates memory and then replaces the
 * file; the queries read memory alone, so reload() has to come first for another program's marks
 * to count. Marking a different minute drops everything known of the previous one.
 */
#include "schedule/WarnedRecord.h"

#include "platform/Product.h"
#include "schedule/MinuteStamp.h"
#include "schedule/WallMinutes.h"

#include <string_view>

namespace lullmark {
namespace {

// Each entry's line starts with its state; the entry is the rest of the line.
constexpr std::string_view WarnedMark = "warned ";
constexpr std::string_view DeclinedMark = "declined ";

} // namespace

WarnedRecord::WarnedRecord(FileStore& files, std::string folder)
    : files_(files)
    , path_(std::move(folder).append(product::PathSeparator).append("lullmark-warned")) {}

void WarnedRecord::reload() {
    auto bytes = files_.readAll(path_);
    // A missing or unreadable file leaves memory as it was, but empties seen_, so the same bytes
    // are decoded again should they come back.
    if (bytes && bytes != seen_) {
        decode(*bytes);
    }
    seen_ = std::move(bytes);
}

std::optional<WarnedRecord::State> WarnedRecord::stateOf(const LocalTime& minute,
                                                         const std::string& entry) const {
    // Also true while no minute is recorded, so an empty record knows no entry.
    if (minute_ != wallMinute(minute)) {
        return std::nullopt;
    }
    const auto found = entries_.find(entry);
    return found == entries_.end() ? std::nullopt : std::optional<State>(found->second);
}

bool WarnedRecord::warned(const LocalTime& minute, const std::string& entry) const {
    return stateOf(minute, entry).has_value();
}

bool WarnedRecord::declined(const LocalTime& minute, const std::string& entry) const {
    // An entry without a state compares unequal to Declined, so one that was not warned of is not
    // declined.
    return stateOf(minute, entry) == State::Declined;
}

std::optional<Warning> WarnedRecord::comingWarning(const LocalTime& now) const {
    if (!minute_ || *minute_ <= wallMinute(now)) {
        return std::nullopt;
    }
    Warning warning{atWallMinute(*minute_), {}};
    // The recorded offset turns the wall minute back into UTC: minute 120 at offset 60 gives 3600
    // seconds.
    warning.minute.epochSeconds = (*minute_ - offset_) * 60;
    // The map yields the entries sorted by their text, not in the order they were marked.
    for (const auto& [entry, state] : entries_) {
        if (state == State::Warned) {
            warning.entries.push_back(entry);
        }
    }
    if (warning.entries.empty()) {
        return std::nullopt;
    }
    return warning;
}

std::optional<std::string> WarnedRecord::markWarned(const LocalTime& minute,
                                                    const std::vector<std::string>& entries) {
    return mark(minute, entries, State::Warned);
}

std::optional<std::string> WarnedRecord::markDeclined(const LocalTime& minute,
                                                      const std::vector<std::string>& entries) {
    return mark(minute, entries, State::Declined);
}

std::optional<std::string>
WarnedRecord::mark(const LocalTime& minute, const std::vector<std::string>& entries, State state) {
    const std::int64_t asked = wallMinute(minute);
    if (minute_ != asked) {
        minute_ = asked;
        entries_.clear();
    }
    offset_ = utcOffsetMinutes(minute);
    for (const std::string& entry : entries) {
        // A later mark replaces the entry's state, so declining turns Warned into Declined while
        // the minute's other entries keep theirs.
        entries_[entry] = state;
    }
    std::string bytes = encode();
    auto failure = files_.replace(path_, bytes);
    // When the write fails, seen_ still matches the old file, and reload() does not decode that
    // over the newer marks in memory.
    if (!failure) {
        seen_ = std::move(bytes);
    }
    return failure;
}

// Needs minute_ to be set, which mark() does before it calls this.
std::string WarnedRecord::encode() const {
    StampedLines record{{*minute_, offset_}, {}};
    for (const auto& [entry, state] : entries_) {
        record.lines.push_back(std::string(state == State::Declined ? DeclinedMark : WarnedMark) +
                               entry);
    }
    return writeStampedLines(record);
}

// A record that does not read whole is left aside, and what this program knew stands.
void WarnedRecord::decode(const std::string& bytes) {
    const auto record = readStampedLines(bytes);
    if (!record) {
        return;
    }
    // Gathered apart from entries_, so that a line with neither mark, even the last one, leaves
    // the minute, offset and entries unchanged together.
    std::map<std::string, State> entries;
    for (const std::string& line : record->lines) {
        if (line.starts_with(DeclinedMark)) {
            entries[line.substr(DeclinedMark.size())] = State::Declined;
        } else if (line.starts_with(WarnedMark)) {
            entries[line.substr(WarnedMark.size())] = State::Warned;
        } else {
            return;
        }
    }
    minute_ = record->stamp.minute;
    offset_ = record->stamp.offset;
    entries_ = std::move(entries);
}

} // namespace lullmark
