/*
 * Works in twips from the design's measures in the layout rows. One half turns a window or client
 * height into panel and list heights; the other fits the "Reboot Now" controls into a panel that
 * came out shorter than designed.
 */
#include "shell/ResizeRule.h"

#include "shell/layout/Form1Rows.h"

#include <algorithm>

namespace lullmark {
namespace {

constexpr int ListBottomMargin = 100;
constexpr int PanelBottomMargin =
    layout::ClientHeight - layout::rowNamed("FrameWhen").top - layout::rowNamed("FrameWhen").height;

const layout::ControlRow& NowPanel = layout::rowNamed("FrameNow");

bool isNowButton(const layout::ControlRow& row) {
    return row.container == NowPanel.name && row.kind == layout::Kind::Button;
}

// The buttons of "Reboot Now" above a control of the panel, the control itself aside.
int nowButtonsAbove(const layout::ControlRow& row) {
    return static_cast<int>(std::count_if(layout::Controls.begin(), layout::Controls.end(),
                                          [&](const layout::ControlRow& other) {
                                              // The comparison is strict, so a button does not
                                              // count itself or one level with it.
                                              return isNowButton(other) && other.top < row.top;
                                          }));
}

int nowButtonCount() {
    return static_cast<int>(
        std::count_if(layout::Controls.begin(), layout::Controls.end(), isNowButton));
}

// The height each button of "Reboot Now" can give: the design makes them all alike.
int nowButtonSpare(int smallestButton) {
    // Zero when a caption needs more than the design height, so buttons never grow.
    return std::max(0, layout::rowNamed("Command8").height - smallestButton);
}

} // namespace

PanelHeights resizeRule(int outerHeight, int frameWhenTop) {
    PanelHeights heights;
    const int frameWhen = outerHeight - frameWhenTop - WindowChrome;
    if (frameWhen < 0) {
        return heights;
    }
    heights.frameWhen = frameWhen;
    // A negative result here leaves frameNow unset too, though frameWhen is already given.
    const int list1 = frameWhen - layout::rowNamed("List1").top - ListBottomMargin;
    if (list1 < 0) {
        return heights;
    }
    heights.list1 = list1;
    heights.frameNow = frameWhen;
    return heights;
}

PanelHeights resizeRuleForClient(int clientHeight, int frameWhenTop) {
    // Adding WindowChrome cancels its subtraction in resizeRule, so frameWhen becomes clientHeight
    // - frameWhenTop - PanelBottomMargin.
    return resizeRule(clientHeight - PanelBottomMargin + WindowChrome, frameWhenTop);
}

int smallestClientHeight(int frameWhenTop) {
    const layout::ControlRow& list = layout::rowNamed("List1");
    return frameWhenTop +
           std::max(layout::rowNamed("FrameWhen").height,
                    list.top + list.height + ListBottomMargin) +
           PanelBottomMargin;
}

RowSpan nowPanelRow(const layout::ControlRow& row, int frameNowHeight, int smallestButton) {
    const int shortBy = NowPanel.height - frameNowHeight;
    if (shortBy <= 0 || row.container != NowPanel.name) {
        return {row.top, row.height};
    }
    const int buttons = nowButtonCount();
    // Rounds up so the buttons together free at least the shortage: 10 twips over four buttons
    // gives 3 each, 12 in all, where rounding down would free only 8. The spare height caps it, so
    // below smallestNowPanel the controls no longer fit.
    const int given = std::min((shortBy + buttons - 1) / buttons, nowButtonSpare(smallestButton));
    // Moves up once for each button above: with 3 given, a control under two buttons rises 6.
    return {row.top - nowButtonsAbove(row) * given,
            isNowButton(row) ? row.height - given : row.height};
}

int smallestNowPanel(int smallestButton) {
    return NowPanel.height - nowButtonCount() * nowButtonSpare(smallestButton);
}

} // namespace lullmark
