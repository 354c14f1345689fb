#include "platform/win32/Win32TextOrder.h"

namespace lullmark {

Win32TextOrder::Win32TextOrder(LCID locale)
    : locale_(locale) {}

bool Win32TextOrder::less(std::string_view a, std::string_view b) const {
    return CompareStringA(locale_, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_LESS_THAN;
}

} // namespace lullmark
