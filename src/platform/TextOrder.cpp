/*
 * A derived order need only supply less(), which must be a strict weak ordering: the default sort
 * reaches it through the virtual call.
 */
#include "platform/TextOrder.h"

#include "platform/AsciiText.h"

#include <algorithm>

namespace lullmark {

void TextOrder::sort(std::vector<std::string>& lines) const {
    std::stable_sort(lines.begin(), lines.end(),
                     [this](const std::string& a, const std::string& b) { return less(a, b); });
}

bool AsciiTextOrder::less(std::string_view a, std::string_view b) const {
    return asciiLessNoCase(a, b);
}

} // namespace lullmark
