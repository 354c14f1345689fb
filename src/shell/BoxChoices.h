#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// The choices that a box of the schedule panel offers, which it must show whole; nothing for any
// other control.
std::vector<std::string> choicesOfBox(std::string_view box);

} // namespace lullmark
