#pragma once

#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "power/RunAction.h"
#include "schedule/ErrorReport.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleList.h"
#include "schedule/ServedRecord.h"
#include "schedule/WallMinutes.h"
#include "schedule/WarnedRecord.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lullmark {

inline constexpr int TickIntervalMs = 45000;

// Whether the entry falls due at this local time. Throws EntryReadError when it needs a field
// or piece the entry lacks.
bool isDue(const EntryReader& entry, const LocalTime& now);

// The scheduler: every tick hands each entry due this minute to the dispatch, in list order, once
// in its minute however many ticks the minute holds and whichever program served it first (a
// lock must not come back right after the user unlocked); the record of served minutes tells.
// A line it cannot read is reported once and then passed over for the rest of the run, so that
// one bad line never stops the others. An entry the user declined when warned of its minute is
// served without a request. Every request of a tick comes before any box the tick
// shows, and no request is made once the wall clock has left the minute the tick began in.
class SchedulerTick {
public:
    SchedulerTick(ScheduleList& list, Clock& clock, EventYield& yield, ScheduledDispatch& dispatch,
                  ErrorReport& report, MessageBoxes& boxes, ServedRecord& served,
                  WarnedRecord& warned);
    void TimerData_Timer();

private:
    // What a tick has to tell once its requests are made.
    struct Told {
        std::vector<Failure> unreadable;
        std::vector<std::pair<std::string, SaveOutcome>> notCarriedOut;
    };
    void serve(const LocalTime& minute, Told& told);
    void noteServed(const LocalTime& minute, const std::string& entry);
    // The entry's request, or none when the user declined it; the outcome of the dispatch.
    SaveOutcome served(const LocalTime& minute, const EntryReader& reader,
                       const std::string& entry);
    void tell(const Told& told);
    void tellNotCarriedOut(const std::string& entry, const SaveOutcome& outcome);

    ScheduleList& list_;
    Clock& clock_;
    EventYield& yield_;
    ScheduledDispatch& dispatch_;
    ErrorReport& report_;
    MessageBoxes& boxes_;
    ServedRecord& served_;
    WarnedRecord& warned_;
    MinutesToServe minutes_;
    std::unordered_set<std::string> unreadable_;
};

} // namespace lullmark
