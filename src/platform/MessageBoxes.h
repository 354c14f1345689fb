#pragma once

#include <string>

namespace lullmark {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// Modal message boxes: a prompt (lines end in CR LF), the buttons, a title and no icon.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer show(const std::string& prompt, Buttons buttons, const std::string& title) = 0;
};

} // namespace lullmark
