#pragma once

#include "platform/MessageBoxes.h"
#include "platform/PowerSystem.h"

#include <string>

namespace lullmark {

// A start while the program's window already runs has no window of its own: it carries out its
// command line as the window's start-up does (the action forced when "/force" is given, a lock
// never), or shows the usage box for anything it does not recognise.
void carryOutCommandLine(const std::string& argumentText, PowerSystem& power, MessageBoxes& boxes);

} // namespace lullmark
