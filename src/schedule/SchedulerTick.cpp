#include "schedule/SchedulerTick.h"

#include "platform/AsciiText.h"
#include "schedule/ScheduleEntry.h"

#include <array>
#include <string_view>

namespace lullmark {
namespace {

constexpr std::string_view EveryDay = "EVERY DAY";
// Replaced in this order by the weekday numbers 1 to 7.
constexpr std::array<std::string_view, 7> DayNames{"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                   "THURSDAY", "FRIDAY", "SATURDAY"};

bool dayMatches(std::string_view dayField, int weekday) {
    std::string day = asciiUpper(dayField);
    if (day == EveryDay) {
        return true;
    }
    for (std::size_t i = 0; i < DayNames.size(); ++i) {
        day = replaceAll(day, DayNames[i], std::to_string(i + 1));
    }
    return day == std::to_string(weekday);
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
                             ScheduledDispatch& dispatch, ErrorReport& report)
    : list_(list)
    , clock_(clock)
    , yield_(yield)
    , dispatch_(dispatch)
    , report_(report) {}

void SchedulerTick::TimerData_Timer() {
    try {
        int row = 0;
        while (row < list_.count()) {
            yield_.yield();
            if (row >= list_.count()) {
                break;
            }
            const std::string entry = list_.at(row);
            const EntryReader reader(entry);
            if (!isDue(reader, clock_.now())) {
                ++row;
                continue;
            }
            dispatch_.RunAction(std::string(reader.action()), std::string(reader.repeat()), entry);
            if (row < list_.count() && list_.at(row) == entry) {
                ++row;
            }
        }
    } catch (const EntryReadError& error) {
        report_.ReportErrorAndEnd(0, Failure{error.number(), error.description()});
    }
}

} // namespace lullmark
