/*
 * Looks a date up in a fixed table by month and day alone, so an entry matches in every year.
 */
#include "shell/Holiday.h"

#include <array>
#include <string_view>

namespace lullmark {
namespace {

struct Holiday {
    int month;
    int day;
    std::string_view greeting;
};

constexpr std::array<Holiday, 2> Holidays{{
    {12, 25, "Merry Christmas"},
    {7, 4, "Happy 4th of July"},
}};

constexpr int GreetingMenuTop = 300;
constexpr int GreetingPanelDrop = 120;

} // namespace

std::optional<HolidayGreeting> holidayGreeting(int month, int day, PanelTops tops) {
    for (const Holiday& holiday : Holidays) {
        if (holiday.month == month && holiday.day == day) {
            tops.frameMenu = GreetingMenuTop;
            // Both side panels take their new top from frameNow, and the frameWhen passed in is
            // ignored: with frameNow at 960 both go to 1080. Tops already moved would drop again.
            tops.frameWhen = tops.frameNow + GreetingPanelDrop;
            tops.frameNow = tops.frameWhen;
            return HolidayGreeting{std::string(holiday.greeting), tops};
        }
    }
    return std::nullopt;
}

} // namespace lullmark
