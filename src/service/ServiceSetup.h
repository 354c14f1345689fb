#pragma once

#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/ServiceState.h"
#include "platform/SettingsStore.h"

#include <optional>

namespace lullmark {

// "Set Service": installs or removes the companion service by running the batch file beside
// the program, and keeps the program's own record of which it did: changed, and confirmed, only
// when the batch file succeeded. Where a service manager says whether the service is installed
// (`state`), its word decides, and the record is brought in step with it.
class ServiceSetup {
public:
    ServiceSetup(SettingsStore& settings, MessageBoxes& boxes, Launcher& launcher, Clock& clock,
                 EventYield& yield, ServiceState* state = nullptr);
    void SetServiceM_Click();

private:
    // How the program ended, or nothing when it ran out of time and was stopped.
    std::optional<ProgramEnd> waitForEnd(RunningProgram& program);

    SettingsStore& settings_;
    MessageBoxes& boxes_;
    Launcher& launcher_;
    Clock& clock_;
    EventYield& yield_;
    bool installed();

    ServiceState* state_;
    bool running_ = false; // a script runs: a second click meanwhile would start another
};

} // namespace lullmark
