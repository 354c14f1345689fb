#include "platform/TextOrder.h"

#include "platform/AsciiText.h"

namespace lullmark {

bool AsciiTextOrder::less(std::string_view a, std::string_view b) const {
    return asciiLessNoCase(a, b);
}

} // namespace lullmark
