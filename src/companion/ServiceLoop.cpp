#include "companion/ServiceLoop.h"

#include "schedule/ScheduleEntry.h"
#include "schedule/SchedulerTick.h"

#include <algorithm>

namespace lullmark {

ServiceLoop::ServiceLoop(MinuteClock& minutes, Alarm& alarm, WindowGate& window,
                         ScheduleSource& source, ScheduleList& list, ScheduledDispatch& dispatch,
                         ServedRecord& served, WarnedRecord& warned, WarningCheck& warnings,
                         ServiceLog& log, const StopRequest& stop)
    : minutes_(minutes)
    , alarm_(alarm)
    , window_(window)
    , source_(source)
    , list_(list)
    , dispatch_(dispatch)
    , served_(served)
    , warned_(warned)
    , warnings_(warnings)
    , log_(log)
    , stop_(stop) {}

void ServiceLoop::start() {
    onAlarm();
}

void ServiceLoop::onAlarm() {
    if (leftToWindow()) {
        alarm_.arm(std::min(WindowRetry, minutes_.untilNextMinute()));
        return;
    }
    check();
    alarm_.arm(minutes_.untilNextMinute());
}

void ServiceLoop::reload() {
    log_.info("reading the schedule again, as asked");
    source_.reread(list_);
}

void ServiceLoop::check() {
    struct LetWindowsIn {
        WindowGate& gate;
        ~LetWindowsIn() { gate.letWindowsIn(); }
    } letWindowsIn{window_};
    if (const auto refusal = served_.reload()) {
        log_.error(std::string(RecordLeftAside) + *refusal);
    }
    source_.refresh(list_);
    warned_.reload();
    for (const LocalTime& minute : minutes_.minutesToServe()) {
        serve(minute);
    }
    // Just after the minute begins: a warning a minute ahead comes almost a minute ahead.
    warnings_.check();
}

// The window serves the schedule while it runs; the service neither requests nor writes then,
// so nothing runs twice and the window's list is never overwritten behind its back.
bool ServiceLoop::leftToWindow() {
    const bool running = !window_.holdOffWindows();
    if (running != windowSeen_) {
        log_.info(running ? "a Lullmark window is running: the schedule is left to it"
                          : "no Lullmark window is running any more: serving the schedule");
        windowSeen_ = running;
    }
    return running;
}

void ServiceLoop::serve(const LocalTime& minute) {
    int row = 0;
    while (row < list_.count() && !stop_.requested()) {
        const std::string entry = list_.at(row);
        if (entryFault(entry)) {
            ++row;
            continue;
        }
        const EntryReader reader(entry);
        if (!isDue(reader, minute) || served_.served(minute, entry)) {
            ++row;
            continue;
        }
        if (!minutes_.stillTaken()) {
            log_.warning("not requested, as its minute passed before its turn came: " + entry);
            ++row;
            continue;
        }
        noteServed(minute, entry);
        if (!served(reader, minute, entry)) {
            log_.error("not carried out, as it runs only once and could not be taken out of the "
                       "schedule: " +
                       entry);
        }
        if (row < list_.count() && list_.at(row) == entry) {
            ++row;
        }
    }
}

SaveOutcome ServiceLoop::served(const EntryReader& reader, const LocalTime& minute,
                                const std::string& entry) {
    if (warned_.declined(minute, entry)) {
        log_.info("skipped at the user's request: " + entry);
        return dispatch_.passOver(std::string(reader.repeat()), entry);
    }
    log_.info("due now: " + entry);
    return dispatch_.RunAction(std::string(reader.action()), std::string(reader.repeat()), entry);
}

// Before the request, so that a restart in the same minute, even after a reboot, does not make it
// again. A record that cannot be written loses that guard: an error, as a failed save of the
// schedule is.
void ServiceLoop::noteServed(const LocalTime& minute, const std::string& entry) {
    if (const auto failure = served_.markServed(minute, entry)) {
        log_.error("cannot write " + served_.path() + " (" + *failure +
                   "); an entry served now may be served again after a restart");
    }
}

} // namespace lullmark
