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

// What the rule allows, in twips, for the window's title bar, menu bar and frame.
inline constexpr int WindowChrome = 900;

PanelHeights resizeRule(int outerHeight, int frameWhenTop);

// The rule for a client area of this height, its window's bars and frame counted as the rule's
// allowance whatever the desktop makes them: the side panels end as far above the client area's
// bottom as the design ends them, so that their frames show their bottom edges.
PanelHeights resizeRuleForClient(int clientHeight, int frameWhenTop);

// The client area, in twips, that holds the whole design with the side panels at this top: the
// panels at their design height under the rule, and with them the list at more than its own.
int smallestClientHeight(int frameWhenTop);

} // namespace lullmark
