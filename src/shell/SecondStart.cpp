/*
 * Passes a parsed command line on to the power system and the message boxes.
 */
#include "shell/SecondStart.h"

#include "power/ExecutePowerAction.h"
#include "shell/CommandLine.h"

namespace lullmark {

void carryOutCommandLine(const std::string& argumentText, PowerSystem& power, MessageBoxes& boxes) {
    const CommandLineRequest request = readCommandLine(argumentText);
    if (request.action) {
        executePowerAction(power, *request.action, request.tickForce);
    }
    // Not an else: a request carrying both gets its action first, then the box.
    if (request.showUsage) {
        showCommandLineUsage(boxes);
    }
}

} // namespace lullmark
