#include "shell/BoxChoices.h"

#include "schedule/ScheduleEditor.h"

namespace lullmark {

std::vector<std::string> choicesOfBox(std::string_view box) {
    if (box == "Combo17") {
        return hourChoices();
    }
    if (box == "Combo27") {
        return minuteChoices();
    }
    if (box == "Combo57") {
        return meridiemChoices();
    }
    if (box == "Combo47") {
        return dayChoices();
    }
    return {};
}

} // namespace lullmark
