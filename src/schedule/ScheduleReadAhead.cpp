#include "schedule/ScheduleReadAhead.h"

#include "platform/NoEvents.h"

namespace lullmark {

ScheduleReadAhead::ScheduleReadAhead(FileStore& files, std::string folder, const TextOrder& order)
    : read_(std::async(std::launch::async, [&files, folder = std::move(folder), &order] {
        // The read's own thread has no window messages to let run.
        NoEvents noEvents;
        ScheduleRead read = ScheduleFile(files, noEvents, folder).read();
        read.lines = putInOrder(std::move(read.lines.lines), order);
        return read;
    })) {}

ScheduleRead ScheduleReadAhead::take() {
    return read_.get();
}

} // namespace lullmark
