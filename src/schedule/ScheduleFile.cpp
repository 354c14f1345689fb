#include "schedule/ScheduleFile.h"

#include "platform/AsciiText.h"
#include "platform/Diagnostics.h"
#include "platform/Product.h"

#include <algorithm>

namespace lullmark {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FileName = "rebootdata.qv";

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

std::vector<std::string> decodeSchedule(const std::string& bytes, EventYield& yield) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::string_view rest = bytes;
    while (!rest.empty()) {
        yield.yield();
        const auto end = rest.find('\n');
        std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (end != std::string_view::npos && piece.ends_with('\r')) {
            piece.remove_suffix(1);
        }
        const auto line = trimSpaces(piece);
        if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

ScheduleFile::ScheduleFile(FileStore& files, EventYield& yield, std::string folder)
    : files_(files)
    , yield_(yield)
    , path_(std::move(folder).append(product::PathSeparator).append(FileName)) {}

void ScheduleFile::GetFileData(ScheduleList& list) {
    const auto bytes = files_.readAll(path_);
    if (!bytes) {
        return;
    }
    list.addAll(decodeSchedule(*bytes, yield_));
}

bool ScheduleFile::SetFileData(const ScheduleList& list) {
    // The encoding yields to events, and a handler may change the list meanwhile (and save it
    // itself): what was read across such a change is neither list, so encode again.
    std::string bytes;
    std::uint64_t encoded = 0;
    do {
        encoded = list.changes();
        bytes = encodeSchedule(list.lines(), yield_);
    } while (list.changes() != encoded);
    const auto failure = files_.replace(path_, bytes);
    if (failure) {
        writeDiagnostic("could not save the schedule to " + path_ + ": " + *failure);
        return false;
    }
    return true;
}

} // namespace lullmark
