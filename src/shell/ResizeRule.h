#pragma once

#include <optional>

namespace lullmark {

// Heights, in twips, that a resize gives the side panels and the schedule list. A step whose
// height would be negative ends the rule: it and the steps after it leave their control alone.
struct PanelHeights {
    std::optional<int> frameWhen;
    std::optional<int> list1;
    std::optional<int> frameNow;
};

inline constexpr int List1Top = 3360;

PanelHeights resizeRule(int outerHeight, int frameWhenTop);

} // namespace lullmark
