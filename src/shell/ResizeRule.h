#pragma once

#include "shell/layout/Form1Rows.h"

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

// Where a control of the "Reboot Now" panel stands, in twips within the panel.
struct RowSpan {
    int top;
    int height;
};

// Where a control of "Reboot Now" stands in a panel of this height. A panel as tall as the
// design's, or taller, holds its controls where the design has them. In a shorter one (a window
// that the screen holds below the design's height, where the list gives up its lines) its four
// buttons give up alike the height they have beyond `smallestButton` (what a button needs for its
// caption), and what stands below them moves up by what they gave: every caption keeps its room,
// the note under the buttons its lines.
RowSpan nowPanelRow(const layout::ControlRow& row, int frameNowHeight, int smallestButton);

// The shortest "Reboot Now" panel, in twips, that holds its controls whole, its buttons no shorter
// than `smallestButton`.
int smallestNowPanel(int smallestButton);

} // namespace lullmark
