/*
 * Builds the texts that the time and day boxes offer and finds the one a typed text stands for.
 * The typed text is trimmed and compared with each choice in turn, by digits when both are numbers
 * and otherwise as text without regard to case. The result is a copy of the choice, not of what
 * was typed.
 */
#include "schedule/ChoiceLists.h"

#include "platform/AsciiText.h"

#include <algorithm>

namespace lullmark {
namespace {

bool isNumber(std::string_view text) {
    // Empty text is not a number. withoutLeadingZeros depends on this, as it takes size() - 1 when
    // it finds no other digit than zero.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Two numbers are the same when they differ only in leading zeros.
std::string_view withoutLeadingZeros(std::string_view number) {
    // Text of zeros alone keeps its last one, so "0" and "00" both become "0", while "05" becomes
    // "5".
    const auto first = number.find_first_not_of('0');
    return first == std::string_view::npos ? number.substr(number.size() - 1)
                                           : number.substr(first);
}

bool denotes(std::string_view typed, std::string_view choice) {
    // The digits are compared as text and not converted, so a number of any length cannot
    // overflow.
    if (isNumber(typed) && isNumber(choice)) {
        return withoutLeadingZeros(typed) == withoutLeadingZeros(choice);
    }
    return asciiEqualNoCase(typed, choice);
}

} // namespace

std::vector<std::string> hourChoices() {
    std::vector<std::string> hours;
    for (int hour = 1; hour <= 12; ++hour) {
        hours.push_back(std::to_string(hour));
    }
    return hours;
}

std::vector<std::string> minuteChoices() {
    std::vector<std::string> minutes;
    for (int minute = 0; minute <= 59; ++minute) {
        // One zero goes before a minute below 10: 7 gives "07", 12 stays "12".
        std::string text(minute < 10 ? 1 : 0, '0');
        minutes.push_back(text.append(std::to_string(minute)));
    }
    return minutes;
}

std::vector<std::string> meridiemChoices() {
    return {"AM", "PM"};
}

std::vector<std::string> dayChoices() {
    return {"Every Day", "Sunday",   "Monday", "Tuesday",
            "Wednesday", "Thursday", "Friday", "Saturday"};
}

std::optional<std::string> denotedChoice(std::string_view typed,
                                         const std::vector<std::string>& choices) {
    const std::string_view text = trimSpaces(typed);
    const auto found =
        std::find_if(choices.begin(), choices.end(),
                     [text](const std::string& choice) { return denotes(text, choice); });
    if (found == choices.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace lullmark
