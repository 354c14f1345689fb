#pragma once

#include "platform/MessageBoxes.h"
#include "power/PowerAction.h"

#include <optional>
#include <string>

namespace lullmark {

struct CommandLineRequest {
    bool tickForce = false;            // "/force" was given: tick the "Force" box first
    std::optional<PowerAction> action; // the button whose click to run
    bool showUsage = false;
};

// Reads the argument text (the arguments joined by single spaces).
CommandLineRequest readCommandLine(const std::string& argumentText);

// The usage message shown for anything it does not recognise.
std::string commandLineUsage();
// Shows it in the program's box.
void showCommandLineUsage(MessageBoxes& boxes);

} // namespace lullmark
