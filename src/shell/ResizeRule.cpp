#include "shell/ResizeRule.h"

#include "shell/layout/Form1Rows.h"

#include <algorithm>

namespace lullmark {
namespace {

constexpr int ListBottomMargin = 100;
constexpr int PanelBottomMargin =
    layout::ClientHeight - layout::rowNamed("FrameWhen").top - layout::rowNamed("FrameWhen").height;

} // namespace

PanelHeights resizeRule(int outerHeight, int frameWhenTop) {
    PanelHeights heights;
    const int frameWhen = outerHeight - frameWhenTop - WindowChrome;
    if (frameWhen < 0) {
        return heights;
    }
    heights.frameWhen = frameWhen;
    const int list1 = frameWhen - layout::rowNamed("List1").top - ListBottomMargin;
    if (list1 < 0) {
        return heights;
    }
    heights.list1 = list1;
    heights.frameNow = frameWhen;
    return heights;
}

PanelHeights resizeRuleForClient(int clientHeight, int frameWhenTop) {
    return resizeRule(clientHeight - PanelBottomMargin + WindowChrome, frameWhenTop);
}

int smallestClientHeight(int frameWhenTop) {
    const layout::ControlRow& list = layout::rowNamed("List1");
    return frameWhenTop +
           std::max(layout::rowNamed("FrameWhen").height,
                    list.top + list.height + ListBottomMargin) +
           PanelBottomMargin;
}

} // namespace lullmark
