#pragma once

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/Warnings.h"
#include "schedule/ScheduleList.h"
#include "schedule/ScheduleWarnings.h"
#include "schedule/WarnedRecord.h"

#include <optional>
#include <string>

namespace lullmark {

// How often the program that serves the schedule looks for a warning to give: often enough that
// every warning comes at least 45 seconds before its minute.
inline constexpr int WarningCheckIntervalMs = 15000;

// Warns of the schedule's coming reboots, log-offs and shut-downs, as "Warn Before Acting" and
// "WarnMinutes" ask, once per entry and minute whichever program warns; a "Not this time" that
// comes before the minute is noted in the record, so that whichever program serves the minute
// passes the entries over.
class WarningCheck {
public:
    WarningCheck(const ScheduleList& list, Clock& clock, SettingsStore& settings,
                 WarnedRecord& record, Warnings& warnings);

    void check();

private:
    const ScheduleList& list_;
    Clock& clock_;
    SettingsStore& settings_;
    WarnedRecord& record_;
    Warnings& warnings_;
};

// "Not this time" for the warning: noted in the record before its minute begins, so that
// whichever program serves the minute passes its entries over; after that, only told as too late.
// The reason when the record could not be written.
std::optional<std::string> declineWarning(const Warning& warning, Clock& clock,
                                          WarnedRecord& record, Warnings& warnings);

} // namespace lullmark
