#pragma once

#include "platform/Clock.h"
#include "schedule/WarnedRecord.h"
#include "schedule/Warning.h"

#include <optional>
#include <string>
#include <vector>

namespace lullmark {

// The warning to give now, `leadMinutes` ahead: the entries due in the minute that begins that
// many minutes from the current one which reboot, log off or shut down (a lock loses nothing),
// and that no program has warned of yet, in the lines' order. Nothing when there are none. A line
// that cannot be read is passed over: the tick reports it.
std::optional<Warning> warningDue(const std::vector<std::string>& lines, const LocalTime& now,
                                  int leadMinutes, const WarnedRecord& record);

// "9:00 PM", as the schedule's entries write the time.
std::string dialTime(const LocalTime& minute);

// What the warning tells the person at the computer, a sentence for each thing that will happen:
// "Lullmark will reboot this computer at 9:00 PM. Programs will be closed without asking."
std::string warningText(const Warning& warning);

} // namespace lullmark
