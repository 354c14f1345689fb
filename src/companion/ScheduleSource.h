#pragma once

#include "companion/ServiceLog.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"

#include <set>
#include <string>

namespace lullmark {

// The schedule file as the service sees it: read afresh whenever its content changed, so that
// edits made in the window reach the service without a restart.
class ScheduleSource {
public:
    ScheduleSource(ScheduleFile& file, ServiceLog& log);

    const std::string& path() const { return file_.path(); }
    // Brings the list up to the file as it is now. Each malformed entry is logged once, when it
    // first appears in the file.
    void refresh(ScheduleList& list);
    // The same, as if the file had changed.
    void reread(ScheduleList& list);

private:
    void reportMissing();
    void reportFaults(const ScheduleList& list);

    ScheduleFile& file_;
    ServiceLog& log_;
    std::set<std::string> faulty_;
};

} // namespace lullmark
