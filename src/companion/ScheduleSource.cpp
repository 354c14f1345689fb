#include "companion/ScheduleSource.h"

#include "platform/RegularFile.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleFile.h"

#include <filesystem>

namespace lullmark {

ScheduleSource::ScheduleSource(FileStore& files, EventYield& yield, std::string path,
                               ServiceLog& log)
    : files_(files)
    , yield_(yield)
    , path_(std::move(path))
    , log_(log) {}

void ScheduleSource::reread(ScheduleList& list) {
    read_ = false;
    refresh(list);
}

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
        reportMissing();
    } else {
        list.addAll(decodeSchedule(*bytes_, yield_));
        log_.info("schedule read from " + path_ + ": " + std::to_string(list.count()) +
                  (list.count() == 1 ? " entry" : " entries"));
    }
    reportFaults(list);
}

// No file yet is the usual state before the first entry is added; one that is there but cannot
// be read keeps every entry from running.
void ScheduleSource::reportMissing() {
    if (const auto refusal = notRegularFile(path_)) {
        log_.error("no schedule to serve: " + *refusal);
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(path_, error) && !error) {
        log_.info("no schedule to serve yet: " + path_ + " does not exist");
        return;
    }
    log_.error("no schedule to serve: " + path_ + " cannot be read");
}

void ScheduleSource::reportFaults(const ScheduleList& list) {
    std::set<std::string> faulty;
    for (const std::string& line : list.lines()) {
        const auto fault = entryFault(line);
        if (!fault) {
            continue;
        }
        if (!faulty_.count(line) && !faulty.count(line)) {
            log_.warning(*fault + "; skipped");
        }
        faulty.insert(line);
    }
    faulty_ = std::move(faulty);
}

} // namespace lullmark
