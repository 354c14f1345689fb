#include "schedule/ScheduleReadAhead.h"

#include "platform/EventYield.h"
#include "schedule/ScheduleFile.h"

#include <thread>

namespace lullmark {
namespace {

// The read's own thread has no window messages to let run.
class NoEvents : public EventYield {
public:
    void yield() override {}
    void waitForEvents(std::chrono::milliseconds slice) override {
        std::this_thread::sleep_for(slice);
    }
};

} // namespace

ScheduleReadAhead::ScheduleReadAhead(FileStore& files, std::string folder, const TextOrder& order)
    : lines_(std::async(std::launch::async, [&files, folder = std::move(folder), &order] {
        NoEvents noEvents;
        return putInOrder(ScheduleFile(files, noEvents, folder).readLines(), order);
    })) {}

OrderedLines ScheduleReadAhead::take() {
    return lines_.get();
}

} // namespace lullmark
