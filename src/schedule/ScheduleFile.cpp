#include "schedule/ScheduleFile.h"

#include "platform/AsciiText.h"
#include "platform/Diagnostics.h"
#include "platform/Product.h"
#include "platform/RegularFile.h"

#include <algorithm>

namespace lullmark {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FileName = "rebootdata.qv";

// A plain loop finds each line's end: find_first_of calls the C library once for every byte,
// which on Windows costs more than all the rest of the decoding.
std::size_t lineEndIn(std::string_view bytes) {
    const auto end =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
    return end == bytes.end() ? std::string_view::npos
                              : static_cast<std::size_t>(end - bytes.begin());
}

} // namespace

std::string encodeSchedule(const std::vector<std::string>& lines, EventYield& yield) {
    std::string text;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        yield.yield();
        text.append(lines[row]).append(LineEnd);
    }
    const auto start = text.find_first_not_of(' ');
    text.erase(0, start == std::string::npos ? text.size() : start);
    text.append(LineEnd);
    return text;
}

std::vector<std::string> decodeSchedule(std::string_view bytes, EventYield& yield) {
    ScheduleDecoder decoder(yield);
    decoder.take(bytes);
    return decoder.finish();
}

void ScheduleDecoder::take(std::string_view bytes) {
    for (auto end = lineEndIn(bytes); end != std::string_view::npos; end = lineEndIn(bytes)) {
        std::string_view line = bytes.substr(0, end);
        const char lineEnd = bytes[end];
        bytes.remove_prefix(end + 1);
        const bool secondHalfOfCrLf = afterReturn_ && lineEnd == '\n' && end == 0;
        afterReturn_ = lineEnd == '\r';
        if (secondHalfOfCrLf) {
            continue;
        }
        if (!unfinished_.empty()) {
            line = unfinished_.append(line);
        }
        addLine(line);
        unfinished_.clear();
    }
    if (!bytes.empty()) {
        afterReturn_ = false;
    }
    unfinished_.append(bytes);
}

std::vector<std::string> ScheduleDecoder::finish() {
    if (!unfinished_.empty()) {
        addLine(unfinished_);
        unfinished_.clear();
    }
    return std::move(lines_);
}

void ScheduleDecoder::addLine(std::string_view line) {
    yield_.yield();
    const auto trimmed = trimSpaces(line);
    if (!trimmed.empty()) {
        lines_.emplace_back(trimmed);
    }
}

ScheduleFile::ScheduleFile(FileStore& files, EventYield& yield, std::string folder)
    : files_(files)
    , yield_(yield)
    , path_(std::move(folder).append(product::PathSeparator).append(FileName)) {}

void ScheduleFile::GetFileData(ScheduleList& list) {
    list.addAll(readLines());
}

std::vector<std::string> ScheduleFile::readLines() {
    // Read a piece at a time: a large schedule is never in memory twice.
    ScheduleDecoder decoder(yield_);
    if (!files_.readPieces(path_, [&decoder](std::string_view piece) { decoder.take(piece); })) {
        if (const auto refusal = notRegularFile(path_)) {
            writeDiagnostic("cannot read the schedule: " + *refusal);
        }
        return {};
    }
    return decoder.finish();
}

std::string ScheduleFile::failureText(const SaveOutcome& outcome) const {
    return "The schedule could not be saved to " + path_ + "\r\n" + outcome.failure.value_or("");
}

SaveOutcome ScheduleFile::SetFileData(const ScheduleList& list) {
    // The encoding yields to events, and a handler may change the list meanwhile (and save it
    // itself): what was read across such a change is neither list, so encode again.
    std::string bytes;
    std::uint64_t encoded = 0;
    do {
        encoded = list.changes();
        bytes = encodeSchedule(list.lines(), yield_);
    } while (list.changes() != encoded);
    auto failure = files_.replace(path_, bytes);
    if (failure) {
        writeDiagnostic("could not save the schedule to " + path_ + ": " + *failure);
    }
    return {std::move(failure)};
}

} // namespace lullmark
