#pragma once

#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"

#include <string>

namespace lullmark {

std::string aboutText();

// The About message and the help page.
class HelpAbout {
public:
    HelpAbout(MessageBoxes& boxes, Launcher& launcher, Clock& clock, std::string helpPageUrl);
    void AboutMenu_Click();
    // Opens the help page; on 1 April it has a little fun first.
    void HelpMMMMM_Click();

private:
    MessageBoxes& boxes_;
    Launcher& launcher_;
    Clock& clock_;
    std::string helpPageUrl_;
};

} // namespace lullmark
