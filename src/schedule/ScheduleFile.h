#pragma once

#include "platform/EventYield.h"
#include "platform/FileStore.h"
#include "schedule/ScheduleList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// The file's bytes for these lines: each line and CR LF, the text's leading spaces dropped,
// and one more CR LF.
std::string encodeSchedule(const std::vector<std::string>& lines, EventYield& yield);
// The lines of a schedule file: a line ends at CR LF, at a lone LF or at a lone CR (a file edited
// by hand), and a last piece without a line end is a line too; lines are trimmed of spaces and
// blank ones skipped.
std::vector<std::string> decodeSchedule(std::string_view bytes, EventYield& yield);

// Decodes a schedule file as its bytes come in, in pieces cut anywhere.
class ScheduleDecoder {
public:
    explicit ScheduleDecoder(EventYield& yield)
        : yield_(yield) {}

    void take(std::string_view bytes);
    std::vector<std::string> finish();

private:
    void addLine(std::string_view line);

    EventYield& yield_;
    std::string unfinished_;   // the start of a line whose end has not come yet
    bool afterReturn_ = false; // the last line ended at a CR, which an LF may complete
    std::vector<std::string> lines_;
};

// How a save ended: true when the file now holds the list, otherwise the reason it does not.
struct SaveOutcome {
    std::optional<std::string> failure;
    operator bool() const { return !failure; }
};

// "rebootdata.qv" in the program's folder, the copy of the schedule that outlives the program.
class ScheduleFile {
public:
    ScheduleFile(FileStore& files, EventYield& yield, std::string folder);

    const std::string& path() const { return path_; }
    // Adds the file's lines to the list; a missing or unreadable file adds nothing.
    void GetFileData(ScheduleList& list);
    // The file's lines in the file's order; none for a missing or unreadable file. Something other
    // than a regular file in its place is told on standard error.
    std::vector<std::string> readLines();
    // Replaces the file with the list. On failure the old file stays whole and one line goes
    // to standard error.
    SaveOutcome SetFileData(const ScheduleList& list);
    // What a box tells the user of a save that failed.
    std::string failureText(const SaveOutcome& outcome) const;

private:
    FileStore& files_;
    EventYield& yield_;
    std::string path_;
};

} // namespace lullmark
