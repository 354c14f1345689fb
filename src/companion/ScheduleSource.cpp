#include "companion/ScheduleSource.h"

#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleFile.h"

namespace lullmark {

std::optional<std::string> entryFault(std::string_view line) {
    try {
        const EntryReader reader(line);
        for (const auto part : EntryParts) {
            (void)(reader.*part)();
        }
    } catch (const EntryReadError& error) {
        return error.what();
    }
    return std::nullopt;
}

ScheduleSource::ScheduleSource(FileStore& files, EventYield& yield, std::string path,
                               ServiceLog& log)
    : files_(files)
    , yield_(yield)
    , path_(std::move(path))
    , log_(log) {}

void ScheduleSource::refresh(ScheduleList& list) {
    auto bytes = files_.readAll(path_);
    if (read_ && bytes == bytes_) {
        return;
    }
    read_ = true;
    bytes_ = std::move(bytes);
    while (list.count() > 0) {
        list.removeAt(list.count() - 1);
    }
    if (!bytes_) {
        log_.write("no schedule to serve: " + path_ + " does not exist or cannot be read");
    } else {
        list.addAll(decodeSchedule(*bytes_, yield_));
        log_.write("schedule read from " + path_ + ": " + std::to_string(list.count()) +
                   (list.count() == 1 ? " entry" : " entries"));
    }
    reportFaults(list);
}

void ScheduleSource::reportFaults(const ScheduleList& list) {
    std::set<std::string> faulty;
    for (const std::string& line : list.lines()) {
        const auto fault = entryFault(line);
        if (!fault) {
            continue;
        }
        if (!faulty_.count(line) && !faulty.count(line)) {
            log_.write(*fault + "; skipped");
        }
        faulty.insert(line);
    }
    faulty_ = std::move(faulty);
}

} // namespace lullmark
