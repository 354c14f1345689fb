#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace lullmark {

// Tells the person at the computer what the schedule is about to do, and lets them decline it.
class Warnings {
public:
    virtual ~Warnings() = default;
    // Shows the warning with the choice "Not this time" and a way to just close it, for at most
    // `shownFor`; `declined` runs when that choice is made. Never waits for an answer.
    virtual void warn(const std::string& text, std::chrono::seconds shownFor,
                      std::function<void()> declined) = 0;
    // Says something that needs no answer, such as an answer that came too late.
    virtual void tell(const std::string& text) = 0;
};

} // namespace lullmark
