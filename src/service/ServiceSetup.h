#pragma once

#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"

namespace lullmark {

// "Set Service": installs or removes the companion service by starting the batch file beside
// the program, and keeps the program's own record of which it did.
class ServiceSetup {
public:
    ServiceSetup(SettingsStore& settings, MessageBoxes& boxes, Launcher& launcher, Clock& clock,
                 EventYield& yield);
    void SetServiceM_Click();

private:
    SettingsStore& settings_;
    MessageBoxes& boxes_;
    Launcher& launcher_;
    Clock& clock_;
    EventYield& yield_;
};

} // namespace lullmark
