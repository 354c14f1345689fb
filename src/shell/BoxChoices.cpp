/*
 * Ties the four combo boxes of the schedule panel to the functions that make their choices, both
 * for filling them in order and for finding one box's list by name.
 */
#include "shell/BoxChoices.h"

#include "schedule/ChoiceLists.h"

#include <algorithm>

namespace lullmark {

const std::array<BoxChoices, 4> ScheduleBoxes{{
    {"Combo17", &hourChoices, true},
    {"Combo27", &minuteChoices, true},
    {"Combo57", &meridiemChoices, false},
    {"Combo47", &dayChoices, false},
}};

std::vector<std::string> choicesOfBox(std::string_view box) {
    const auto found =
        std::find_if(ScheduleBoxes.begin(), ScheduleBoxes.end(),
                     [box](const BoxChoices& choices) { return choices.box == box; });
    return found == ScheduleBoxes.end() ? std::vector<std::string>{} : found->choices();
}

} // namespace lullmark
