/*
 * Brings the list up to the schedule file and logs what came of it. A refresh that finds no change
 * ends there; otherwise the log tells either the entry count or why there is no file to serve, and
 * then the malformed entries. The set of faulty lines carried from one read to the next keeps the
 * same complaint from being repeated.
 */
#include "companion/ScheduleSource.h"

#include "platform/RegularFile.h"
#include "schedule/ScheduleEntry.h"

#include <filesystem>

namespace lullmark {

ScheduleSource::ScheduleSource(ScheduleFile& file, ServiceLog& log)
    : file_(file)
    , log_(log) {}

void ScheduleSource::reread(ScheduleList& list) {
    file_.forget();
    refresh(list);
}

void ScheduleSource::refresh(ScheduleList& list) {
    if (!file_.refresh(list)) {
        return;
    }
    if (!file_.found()) {
        reportMissing();
    } else {
        log_.info("schedule read from " + path() + ": " + std::to_string(list.count()) +
                  (list.count() == 1 ? " entry" : " entries"));
    }
    reportFaults(list);
}

// No file yet is the usual state before the first entry is added; one that is there but cannot
// be read keeps every entry from running.
void ScheduleSource::reportMissing() {
    if (const auto refusal = notRegularFile(path())) {
        log_.error("no schedule to serve: " + *refusal);
        return;
    }
    std::error_code error;
    // exists() also returns false when it fails, so only an absence without an error counts as the
    // harmless case.
    if (!std::filesystem::exists(path(), error) && !error) {
        log_.info("no schedule to serve yet: " + path() + " does not exist");
        return;
    }
    log_.error("no schedule to serve: " + path() + " cannot be read");
}

void ScheduleSource::reportFaults(const ScheduleList& list) {
    std::set<std::string> faulty;
    for (const std::string& line : list.lines()) {
        const auto fault = entryFault(line);
        if (!fault) {
            continue;
        }
        // The first set holds the previous read's faults, the second this read's, so a line that
        // stands twice is logged once.
        if (!faulty_.count(line) && !faulty.count(line)) {
            log_.warning(*fault + "; skipped");
        }
        faulty.insert(line);
    }
    // Replaced, not merged: a faulty line that is removed and later comes back is logged again.
    faulty_ = std::move(faulty);
}

} // namespace lullmark
