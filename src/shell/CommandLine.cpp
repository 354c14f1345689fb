/*
 * Turns the argument text into a request for at most one power action, and makes the usage text
 * for input that names none. Reading it only fills in the request; the caller ticks, runs and
 * shows, in that order.
 */
#include "shell/CommandLine.h"

#include "platform/AsciiText.h"
#include "platform/Diagnostics.h"
#include "platform/Product.h"

#include <array>
#include <string_view>

namespace lullmark {
namespace {

struct Option {
    std::string_view text;
    PowerAction action;
};

// Tested in this order.
constexpr std::array<Option, 4> Options{{
    {"/reboot", PowerAction::Reboot},
    {"/shutdown", PowerAction::ShutDown},
    {"/lock", PowerAction::LockWorkStation},
    {"/logoff", PowerAction::LogOff},
}};

constexpr std::string_view ForceOption = "/force";

} // namespace

CommandLineRequest readCommandLine(const std::string& argumentText) {
    CommandLineRequest request;
    std::string text = asciiLower(trimSpaces(argumentText));
    // No arguments at all is an ordinary start: no action and no usage message.
    if (text.empty()) {
        return request;
    }
    if (text.find(ForceOption) != std::string::npos) {
        request.tickForce = true;
        text = replaceAll(text, ForceOption, "");
    }
    // What is left must equal one option exactly. "/Reboot /force" shrinks to "/reboot" and
    // matches, while "/reboot /lock" becomes "/reboot/lock" and matches nothing.
    text = replaceAll(text, " ", "");
    for (const Option& option : Options) {
        if (text == option.text) {
            request.action = option.action;
            return request;
        }
    }
    // "/force" alone ends here too: cut out, it leaves an empty text, so the request both ticks
    // the box and shows the usage.
    request.showUsage = true;
    return request;
}

std::string commandLineUsage() {
    constexpr std::array<std::string_view, 9> Lines{
        "Invaild Option!",
        "Acceptable options are as follows",
        "",
        " /reboot ",
        " /shutdown ",
        " /logoff ",
        " /lock ",
        " /force (This option can be used with an other option) ",
        "  ",
    };
    std::string usage;
    for (const auto line : Lines) {
        usage.append(line).append("\r\n");
    }
    usage.append("For more information check ").append(product::HomePageUrl).append("  \r\n");
    return usage;
}

void showCommandLineUsage(MessageBoxes& boxes) {
    const std::string usage = commandLineUsage();
    writeToTerminal(usage);
    boxes.show(usage, Buttons::Ok, std::string(product::ApplicationTitle));
}

} // namespace lullmark
