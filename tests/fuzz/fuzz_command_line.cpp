// Any argument text gets one of the designed answers: nothing to do (no arguments), a button to
// click (with or without "/force"), or the usage message.
#include "Require.h"

#include "platform/AsciiText.h"
#include "shell/CommandLine.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lullmark::fuzz::require;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const lullmark::CommandLineRequest request = lullmark::readCommandLine(text);
    const std::string lower = lullmark::asciiLower(text);

    require(!(request.action && request.showUsage), "an action or the usage message, not both");
    require(request.tickForce == (lower.find("/force") != std::string::npos),
            "\"/force\" anywhere ticks the Force box, and nothing else does");
    if (!request.action && !request.showUsage) {
        require(lullmark::trimSpaces(text).empty(), "only an empty command line does nothing");
    }
    if (request.action) {
        const std::string option =
            lullmark::replaceAll(lullmark::replaceAll(lower, "/force", ""), " ", "");
        const auto named = lullmark::readCommandLine(option);
        require(named.action == request.action && !named.tickForce,
                "the action is the one option left once \"/force\" and the spaces are gone");
    }
    return 0;
}
