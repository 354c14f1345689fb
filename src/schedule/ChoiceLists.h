#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lullmark {

// The choice lists of the hour, minute, AM/PM and day boxes, in their order.
std::vector<std::string> hourChoices();
std::vector<std::string> minuteChoices();
std::vector<std::string> meridiemChoices();
std::vector<std::string> dayChoices();

// The choice that a text typed into a box denotes, written as the list offers it: spaces around
// it dropped, letters in any case, a number with or without leading zeros ("05" is the hour "5",
// "5" the minute "05"). Nothing when it denotes none of them.
std::optional<std::string> denotedChoice(std::string_view typed,
                                         const std::vector<std::string>& choices);

} // namespace lullmark
