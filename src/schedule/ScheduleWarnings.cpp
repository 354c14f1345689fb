/*
 * Works out which schedule entries deserve a warning some minutes ahead and words that warning.
 * warningDue picks the lines by the same isDue test that the tick uses, and warningText reads the
 * picked lines again to build its sentences. Both go through announcedAction, so the table of
 * announced actions decides what is picked and how it is worded.
 */
#include "schedule/ScheduleWarnings.h"

#include "power/RunAction.h"
#include "schedule/ScheduleEntry.h"
#include "schedule/SchedulerTick.h"
#include "schedule/WallMinutes.h"

#include <algorithm>
#include <array>

namespace lullmark {
namespace {

struct Announcement {
    PowerAction action;
    std::string_view doing; // what Lullmark will do, in a sentence of the person's own
};

// Only the actions that end someone's work are announced.
constexpr std::array<Announcement, 3> Announcements{{
    {PowerAction::Reboot, "reboot this computer"},
    {PowerAction::LogOff, "log you off"},
    {PowerAction::ShutDown, "shut down this computer"},
}};

// The pointer leads into the constant table and stays valid; null means that the action is not
// announced.
const Announcement* announcementOf(PowerAction action) {
    const auto found = std::find_if(Announcements.begin(), Announcements.end(),
                                    [action](const Announcement& a) { return a.action == action; });
    return found == Announcements.end() ? nullptr : &*found;
}

// Nothing for a line whose action field is missing or not understood, and for an action outside
// the table.
std::optional<EntryAction> announcedAction(const std::string& line) {
    try {
        const EntryReader reader(line);
        const auto action = entryAction(reader.action());
        if (action && announcementOf(action->action) != nullptr) {
            return action;
        }
    } catch (const EntryReadError&) {
    }
    return std::nullopt;
}

bool dueIn(const std::string& line, const LocalTime& minute) {
    try {
        return isDue(EntryReader(line), minute);
    } catch (const EntryReadError&) {
        return false;
    }
}

} // namespace

// Hours 0 and 12 both show as 12: 0:07 gives "12:07 AM", 12:30 gives "12:30 PM" and 21:05 gives
// "9:05 PM".
std::string dialTime(const LocalTime& minute) {
    const int dial = minute.hour % 12 == 0 ? 12 : minute.hour % 12;
    return std::to_string(dial) + (minute.minute < 10 ? ":0" : ":") +
           std::to_string(minute.minute) + (minute.hour < 12 ? " AM" : " PM");
}

std::optional<Warning> warningDue(const std::vector<std::string>& lines, const LocalTime& now,
                                  int leadMinutes, const WarnedRecord& record) {
    // The warning is for the start of a minute: at 42 seconds past, with a lead of 5, the epoch
    // time moves by -42 + 300 = 258 seconds.
    Warning warning{atWallMinute(wallMinute(now) + leadMinutes), {}};
    // The record writes the minute with its UTC offset, which the seconds tell.
    warning.minute.epochSeconds = now.epochSeconds - now.second + 60 * leadMinutes;
    for (const std::string& line : lines) {
        // The record is only asked here, not written, so the same warning comes back until the
        // record has it.
        if (dueIn(line, warning.minute) && announcedAction(line) &&
            !record.warned(warning.minute, line)) {
            warning.entries.push_back(line);
        }
    }
    if (warning.entries.empty()) {
        return std::nullopt;
    }
    return warning;
}

std::string warningText(const Warning& warning) {
    std::vector<std::string> sentences;
    for (const std::string& entry : warning.entries) {
        const auto action = announcedAction(entry);
        // Keeps the announcementOf call below from giving null, whatever entries the warning
        // holds.
        if (!action) {
            continue;
        }
        std::string sentence = "Lullmark will ";
        sentence.append(announcementOf(action->action)->doing)
            .append(" at ")
            .append(dialTime(warning.minute))
            .append(".");
        if (action->force) {
            sentence.append(" Programs will be closed without asking.");
        }
        // Two entries may ask for the same thing in the same minute, one for every day and one for
        // today's weekday; the person reads it once. A forced and an unforced reboot differ in
        // text and both stay.
        if (std::find(sentences.begin(), sentences.end(), sentence) == sentences.end()) {
            sentences.push_back(std::move(sentence));
        }
    }
    std::string text;
    for (const std::string& sentence : sentences) {
        text.append(text.empty() ? "" : "\r\n").append(sentence);
    }
    return text;
}

} // namespace lullmark
