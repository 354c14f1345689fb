#pragma once

#include "platform/Clock.h"

#include <string>
#include <vector>

namespace lullmark {

// A warning of the entries due in one minute, given before it begins.
struct Warning {
    LocalTime minute;
    std::vector<std::string> entries;
};

} // namespace lullmark
