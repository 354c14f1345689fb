#include "schedule/ScheduleReadAhead.h"

#include "platform/NoEvents.h"

namespace lullmark {

ScheduleReadAhead::ScheduleReadAhead(FileStore& files, std::string folder, const TextOrder& order)
    : read_(std::async(std::launch::async, [&files, folder = std::move(folder), &order] {
        // The read's own thread has no window messages to let run.
        NoEvents noEvents;
        return ScheduleFile(files, noEvents, folder).read(order);
    })) {}

ScheduleRead ScheduleReadAhead::take() {
    return read_.get();
}

} // namespace lullmark
