#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// A box of the schedule panel and the choices it offers, in the order start-up fills them.
struct BoxChoices {
    std::string_view box;
    std::vector<std::string> (*choices)();
    bool yieldsBetween; // the long lists let events run between two choices
};

extern const std::array<BoxChoices, 4> ScheduleBoxes;

// The choices that a box of the schedule panel offers, which it must show whole; nothing for any
// other control.
std::vector<std::string> choicesOfBox(std::string_view box);

} // namespace lullmark
