#pragma once

#include <optional>
#include <string>

namespace lullmark {

// Tops of the three panels, in twips.
struct PanelTops {
    int frameMenu = 120;
    int frameWhen = 960;
    int frameNow = 960;
};

struct HolidayGreeting {
    std::string text;
    PanelTops tops;
};

// The greeting for the day and where the panels move to make room for it; nothing on other days.
std::optional<HolidayGreeting> holidayGreeting(int month, int day, PanelTops tops);

} // namespace lullmark
