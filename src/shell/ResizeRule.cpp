#include "shell/ResizeRule.h"

namespace lullmark {
namespace {

constexpr int WindowChrome = 900;
constexpr int ListBottomMargin = 100;

} // namespace

PanelHeights resizeRule(int outerHeight, int frameWhenTop) {
    PanelHeights heights;
    const int frameWhen = outerHeight - frameWhenTop - WindowChrome;
    if (frameWhen < 0) {
        return heights;
    }
    heights.frameWhen = frameWhen;
    const int list1 = frameWhen - List1Top - ListBottomMargin;
    if (list1 < 0) {
        return heights;
    }
    heights.list1 = list1;
    heights.frameNow = frameWhen;
    return heights;
}

} // namespace lullmark
