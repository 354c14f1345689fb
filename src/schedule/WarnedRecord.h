#pragma once

#include "platform/Clock.h"
#include "platform/FileStore.h"
#include "schedule/Warning.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lullmark {

// "lullmark-warned" beside the schedule: the minute the last warning was about, the entries it
// named, and those of them the user declined ("Not this time"). Either program reads it before it
// warns and before it serves that minute, so that an entry is warned of once in its minute
// whichever program warns, and a declined entry is passed over by whichever program serves the
// minute, after a restart too. A record that cannot be read or written never stops an action:
// this program's own memory of it serves instead.
class WarnedRecord {
public:
    WarnedRecord(FileStore& files, std::string folder);

    const std::string& path() const { return path_; }
    // Takes in what the file says now, as another program may have written it.
    void reload();
    bool warned(const LocalTime& minute, const std::string& entry) const;
    bool declined(const LocalTime& minute, const std::string& entry) const;
    // The last warning while its minute is still to come: the entries it named that nobody
    // declined yet. Nothing once the minute has begun, or when all were declined.
    std::optional<Warning> comingWarning(const LocalTime& now) const;
    // Note the entries as warned of, or as declined, and write the record; the reason when it
    // could not be written.
    std::optional<std::string> markWarned(const LocalTime& minute,
                                          const std::vector<std::string>& entries);
    std::optional<std::string> markDeclined(const LocalTime& minute,
                                            const std::vector<std::string>& entries);

private:
    enum class State { Warned, Declined };
    std::optional<std::string> mark(const LocalTime& minute,
                                    const std::vector<std::string>& entries, State state);
    std::optional<State> stateOf(const LocalTime& minute, const std::string& entry) const;
    std::string encode() const;
    void decode(const std::string& bytes);

    FileStore& files_;
    std::string path_;
    std::optional<std::int64_t> minute_;
    int offset_ = 0;
    std::map<std::string, State> entries_;
    std::optional<std::string> seen_; // the file's bytes when last read or written
};

} // namespace lullmark
