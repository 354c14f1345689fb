#include "schedule/ScheduleReadAhead.h"

#include "platform/EventYield.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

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
        std::vector<std::string> lines = ScheduleFile(files, noEvents, folder).readLines();
        putInOrder(lines, order);
        return lines;
    })) {}

std::vector<std::string> ScheduleReadAhead::take() {
    return lines_.get();
}

} // namespace lullmark
