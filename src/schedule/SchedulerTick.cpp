#include "schedule/SchedulerTick.h"

#include "platform/AsciiText.h"
#include "platform/Diagnostics.h"
#include "platform/EscapedText.h"
#include "platform/Product.h"
#include "schedule/ScheduleEntry.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lullmark {
namespace {

constexpr std::string_view EveryDay = "EVERY DAY";
// Replaced in this order by the weekday numbers 1 to 7.
constexpr std::array<std::string_view, 7> DayNames{"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                   "THURSDAY", "FRIDAY", "SATURDAY"};

// The field matches when, upper-cased and with every day name replaced by its number, it is
// "EVERY DAY" or today's number. The numbers leave exactly one digit only where the field is
// one day name alone or that digit already, so those are the two cases to look for.
bool dayMatches(std::string_view dayField, int weekday) {
    if (asciiEqualNoCase(dayField, EveryDay)) {
        return true;
    }
    const auto today = static_cast<std::size_t>(weekday - 1);
    return (dayField.size() == 1 && dayField.front() == static_cast<char>('1' + today)) ||
           (today < DayNames.size() && asciiEqualNoCase(dayField, DayNames[today]));
}

int twelveHourDial(int hour) {
    const int dial = hour > 12 ? hour - 12 : hour;
    return dial == 0 ? 12 : dial;
}

std::string twoDigits(int number) {
    std::string text = std::to_string(number);
    return text.size() == 1 ? "0" + text : text;
}

bool meridiemMatches(std::string_view meridiem, int hour) {
    if (meridiem == "PM") {
        return hour >= 12;
    }
    if (meridiem == "AM") {
        return hour < 12;
    }
    return false;
}

} // namespace

bool isDue(const EntryReader& reader, const LocalTime& now) {
    return dayMatches(reader.day(), now.weekday) &&
           reader.hour() == std::to_string(twelveHourDial(now.hour)) &&
           reader.minute() == twoDigits(now.minute) && meridiemMatches(reader.meridiem(), now.hour);
}

SchedulerTick::SchedulerTick(ScheduleList& list, Clock& clock, EventYield& yield,
                             ScheduledDispatch& dispatch, ErrorReport& report, MessageBoxes& boxes,
                             ServedRecord& served, WarnedRecord& warned)
    : list_(list)
    , clock_(clock)
    , yield_(yield)
    , dispatch_(dispatch)
    , report_(report)
    , boxes_(boxes)
    , served_(served)
    , warned_(warned) {}

void SchedulerTick::TimerData_Timer() {
    if (const auto refusal = served_.reload()) {
        writeDiagnostic(std::string(RecordLeftAside) + *refusal);
    }
    warned_.reload();
    Told told;
    for (const LocalTime& minute : minutes_.take(clock_.now())) {
        serve(minute, told);
    }
    tell(told);
}

void SchedulerTick::serve(const LocalTime& minute, Told& told) {
    int row = 0;
    while (row < list_.count()) {
        yield_.yield();
        if (row >= list_.count()) {
            break;
        }
        if (!unreadable_.empty() && unreadable_.contains(list_.at(row))) {
            ++row;
            continue;
        }
        try {
            const EntryReader reader(list_.at(row));
            if (!isDue(reader, minute) || served_.served(minute, list_.at(row))) {
                ++row;
                continue;
            }
            // The dispatch may take the line out of the list: keep what it needs.
            const std::string entry = list_.at(row);
            if (!minutes_.stillTaken(clock_.now())) {
                writeDiagnostic("\"" + excerpt(entry) +
                                "\" was not requested: its minute passed before its turn came");
                ++row;
                continue;
            }
            noteServed(minute, entry);
            const auto outcome = served(minute, reader, entry);
            if (!outcome) {
                told.notCarriedOut.emplace_back(entry, outcome);
            }
            if (row < list_.count() && list_.at(row) == entry) {
                ++row;
            }
        } catch (const EntryReadError& error) {
            unreadable_.insert(list_.at(row));
            ++row;
            told.unreadable.push_back(Failure{error.number(), error.description()});
        }
    }
}

SaveOutcome SchedulerTick::served(const LocalTime& minute, const EntryReader& reader,
                                  const std::string& entry) {
    if (warned_.declined(minute, entry)) {
        writeDiagnostic("\"" + excerpt(entry) + "\" skipped at the user's request");
        return dispatch_.passOver(std::string(reader.repeat()), entry);
    }
    return dispatch_.RunAction(std::string(reader.action()), std::string(reader.repeat()), entry);
}

// Boxes wait for an answer while ticks go on: they come after every request of the tick. Lines
// that cannot be read make one report, which names the first few.
void SchedulerTick::tell(const Told& told) {
    constexpr std::size_t Named = 3;
    if (!told.unreadable.empty()) {
        Failure report = told.unreadable.front();
        for (std::size_t i = 1; i < std::min(told.unreadable.size(), Named); ++i) {
            report.description.append("\r\n").append(told.unreadable[i].description);
        }
        if (told.unreadable.size() > Named) {
            const std::size_t more = told.unreadable.size() - Named;
            report.description.append("\r\n... and ")
                .append(std::to_string(more))
                .append(more == 1 ? " more line" : " more lines")
                .append(" that cannot be read");
        }
        report_.ReportError(0, report);
    }
    for (const auto& [entry, outcome] : told.notCarriedOut) {
        tellNotCarriedOut(entry, outcome);
    }
}

// Before the request, so that a reboot or a killed window never leaves it unrecorded.
void SchedulerTick::noteServed(const LocalTime& minute, const std::string& entry) {
    if (const auto failure = served_.markServed(minute, entry)) {
        writeDiagnostic("cannot write " + served_.path() + " (" + *failure +
                        "); an entry served now may be served again after a restart");
    }
}

void SchedulerTick::tellNotCarriedOut(const std::string& entry, const SaveOutcome& outcome) {
    boxes_.show(dispatch_.file().failureText(outcome) + "\r\n\"" + excerpt(entry) +
                    "\" runs only once and could not be taken out of the schedule, so it was not "
                    "carried out: it would have run again at every start.",
                Buttons::Ok, std::string(product::ApplicationTitle));
}

} // namespace lullmark
