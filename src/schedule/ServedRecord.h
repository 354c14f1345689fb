#pragma once

#include "platform/Clock.h"
#include "platform/FileStore.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace lullmark {

// How either program tells that the record cannot be read for what stands in its place.
inline constexpr std::string_view RecordLeftAside = "the record of served minutes is left aside: ";

// "lullmark-served" beside the schedule file: what the window and the service last served: one wall
// minute and the entries served in it, kept beside the schedule so that it outlives either program
// and a reboot. Each program reads it before it serves and writes it before each request, so an
// entry acts once in its minute whichever program serves it, and a clock set back does not serve a
// minute again. A record that is missing or cannot be read or written is never a reason to leave
// the schedule undone: this program's own memory of it serves instead.
class ServedRecord {
public:
    ServedRecord(FileStore& files, std::string folder);

    const std::string& path() const { return path_; }
    // Takes in what the file says now, as another program may have written it. Says so when
    // something other than a regular file stands in its place, the first time in a row.
    std::optional<std::string> reload();
    // True when the entry was served in that minute, or when the minute lies at or before the
    // recorded one (a clock set back, or the hour that the autumn change repeats), unless by more
    // than a correction.
    bool served(const LocalTime& minute, const std::string& entry) const;
    // Notes the entry as served and writes the record. The reason when it could not be written,
    // told only for the first failure after a success.
    std::optional<std::string> markServed(const LocalTime& minute, const std::string& entry);

private:
    std::string encode() const;
    void decode(const std::string& bytes);

    FileStore& files_;
    std::string path_;
    std::optional<std::int64_t> minute_;
    int offset_ = 0;
    std::set<std::string> entries_;
    std::optional<std::string> seen_; // the file's bytes when last read or written
    bool lastWriteFailed_ = false;
    bool refused_ = false;
};

} // namespace lullmark
