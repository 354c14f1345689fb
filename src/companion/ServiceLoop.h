#pragma once

#include "companion/MinuteClock.h"
#include "companion/ScheduleSource.h"
#include "companion/ServiceLog.h"
#include "power/RunAction.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/ScheduleList.h"
#include "schedule/ServedRecord.h"
#include "schedule/WarnedRecord.h"
#include "schedule/WarningCheck.h"

#include <chrono>

namespace lullmark {

// A one-shot wake-up after a given time; arming it again replaces the wait.
class Alarm {
public:
    virtual ~Alarm() = default;
    virtual void arm(std::chrono::milliseconds wait) = 0;
};

// The schedule's hand-over between the user's windows and the service.
class WindowGate {
public:
    virtual ~WindowGate() = default;
    // False while a Lullmark window of this user runs. Otherwise a window that starts now waits
    // until letWindowsIn(), so that it never reads the schedule in the middle of a check.
    virtual bool holdOffWindows() = 0;
    virtual void letWindowsIn() = 0;
};

// Whether the service was told to stop: from then on it makes no further request.
class StopRequest {
public:
    virtual ~StopRequest() = default;
    virtual bool requested() const = 0;
};

// How often the service looks again, within the minute, while a window holds the schedule: a
// window closed before it served the minute leaves it to the service.
inline constexpr std::chrono::milliseconds WindowRetry{5000};

// The service's schedule: at every minute it hands each entry due then to the dispatch, in list
// order, once whichever program serves it, unless a window runs and serves the schedule itself.
class ServiceLoop {
public:
    ServiceLoop(MinuteClock& minutes, Alarm& alarm, WindowGate& window, ScheduleSource& source,
                ScheduleList& list, ScheduledDispatch& dispatch, ServedRecord& served,
                WarnedRecord& warned, WarningCheck& warnings, ServiceLog& log,
                const StopRequest& stop);

    // Checks the present minute at once, then sets the alarm for the next.
    void start();
    // Called when the alarm goes off, and when the wall clock was set: the minute it lands in
    // is served at once.
    void onAlarm();
    // Reads the schedule file again now, changed or not.
    void reload();

private:
    void check();
    bool leftToWindow();
    void serve(const LocalTime& minute);
    void noteServed(const LocalTime& minute, const std::string& entry);
    // The entry's request, or none when the user declined it; the outcome of the dispatch.
    SaveOutcome served(const EntryReader& reader, const LocalTime& minute,
                       const std::string& entry);

    MinuteClock& minutes_;
    Alarm& alarm_;
    WindowGate& window_;
    ScheduleSource& source_;
    ScheduleList& list_;
    ScheduledDispatch& dispatch_;
    ServedRecord& served_;
    WarnedRecord& warned_;
    WarningCheck& warnings_;
    ServiceLog& log_;
    const StopRequest& stop_;
    bool windowSeen_ = false;
};

} // namespace lullmark
