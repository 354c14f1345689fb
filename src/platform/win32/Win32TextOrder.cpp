#include "platform/win32/Win32TextOrder.h"

#include "platform/AsciiText.h"

namespace lullmark {

Win32TextOrder::Win32TextOrder(LCID locale)
    : locale_(locale) {}

int Win32TextOrder::collate(std::string_view a, std::string_view b) const {
    return CompareStringA(locale_, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

const PlainTextOrder* Win32TextOrder::plainOrder() const {
    if (!learned_) {
        plain_ = PlainTextOrder::learn(
            [this](std::string_view a, std::string_view b) { return collate(a, b); });
        learned_ = true;
    }
    return plain_ ? &*plain_ : nullptr;
}

// A long schedule holds many equal lines side by side: they need no collation.
bool Win32TextOrder::less(std::string_view a, std::string_view b) const {
    if (compareBytes(a, b) == 0) {
        return false;
    }
    if (learned_ || ++comparisons_ > LearnAfter) {
        if (const PlainTextOrder* plain = plainOrder()) {
            if (const auto order = plain->compare(a, b)) {
                return *order < 0;
            }
        }
    }
    return collate(a, b) < 0;
}

// Sorting this many lines makes about as many comparisons as learning the ranks is worth.
void Win32TextOrder::sort(std::vector<std::string>& lines) const {
    if (lines.size() * 8 >= LearnAfter) {
        if (const PlainTextOrder* plain = plainOrder()) {
            plain->sort(lines,
                        [this](std::string_view a, std::string_view b) { return collate(a, b); });
            return;
        }
    }
    TextOrder::sort(lines);
}

} // namespace lullmark
