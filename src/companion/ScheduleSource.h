#pragma once

#include "companion/ServiceLog.h"
#include "platform/EventYield.h"
#include "platform/FileStore.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleList.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace lullmark {

// The schedule file as the service sees it: read afresh whenever its content changed, so that
// edits made in the window reach the service without a restart.
class ScheduleSource {
public:
    ScheduleSource(FileStore& files, EventYield& yield, std::string path, ServiceLog& log);

    const std::string& path() const { return path_; }
    // Brings the list up to the file as it is now. Each malformed entry is logged once, when it
    // first appears in the file.
    void refresh(ScheduleList& list);
    // The same, as if the file had changed.
    void reread(ScheduleList& list);

private:
    void reportMissing();
    void reportFaults(const ScheduleList& list);

    FileStore& files_;
    EventYield& yield_;
    std::string path_;
    ServiceLog& log_;
    bool read_ = false;
    std::optional<std::string> bytes_;
    std::set<std::string> faulty_;
};

} // namespace lullmark
