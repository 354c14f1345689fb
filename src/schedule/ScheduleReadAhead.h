#pragma once

#include "platform/FileStore.h"
#include "platform/TextOrder.h"
#include "schedule/ScheduleFile.h"

#include <future>
#include <string>
#include <vector>

namespace lullmark {

// Reads the schedule file and puts its lines in order on a thread of its own, begun before the
// window makes its controls: a large schedule then costs the start little beyond the longer of
// the two. Nothing else may use the order until the lines are taken.
class ScheduleReadAhead {
public:
    ScheduleReadAhead(FileStore& files, std::string folder, const TextOrder& order);

    // The file's lines in order, none for a missing or unreadable file; waits for the read.
    ScheduleRead take();

private:
    std::future<ScheduleRead> read_;
};

} // namespace lullmark
