#pragma once

#include "companion/MinuteClock.h"
#include "companion/ScheduleSource.h"
#include "companion/ServiceLog.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/FileStore.h"
#include "platform/PowerSystem.h"
#include "platform/SettingsStore.h"
#include "platform/TextOrder.h"
#include "power/RunAction.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"
#include "schedule/ServedRecord.h"
#include "schedule/WarnedRecord.h"

#include <string>

namespace lullmark {

// The schedule as a service holds it, on either platform: the file in `folder`, the list in the
// window's order (so that entries due together run in the same order), the dispatch, the source
// that reads the file afresh, the records of served minutes and of warnings, and the minute
// clock.
struct ServiceSchedule {
    ServiceSchedule(FileStore& files, EventYield& yield, SettingsStore& settings,
                    PowerSystem& power, Clock& clock, const TextOrder& order,
                    const std::string& folder, ServiceLog& log)
        : file(files, yield, folder)
        , list(order)
        , dispatch(list, file, settings, power)
        , source(file, log)
        , served(files, folder)
        , warned(files, folder)
        , minutes(clock) {}

    ScheduleFile file;
    ScheduleList list;
    ScheduledDispatch dispatch;
    ScheduleSource source;
    ServedRecord served;
    WarnedRecord warned;
    MinuteClock minutes;
};

} // namespace lullmark
