#pragma once

namespace lullmark {

// What the main window does at start, one step each.
class StartUpSteps {
public:
    virtual ~StartUpSteps() = default;
    virtual void handleCommandLine() = 0;
    virtual void SetCombos() = 0;
    virtual void GetRebootData() = 0;
    virtual void GetSettingsFromRegistry() = 0;
    virtual void recordProgramFolder() = 0;
    virtual void showHolidayGreeting() = 0;
};

// Runs the start-up in its fixed order: the command line first, so that an action it asks for
// sees the window as designed, and the program's folder last but for the greeting.
void runStartUp(StartUpSteps& steps);

} // namespace lullmark
