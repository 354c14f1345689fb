/*
 * Calls the start-up steps one after another; an exception from one skips the rest.
 */
#include "shell/StartUp.h"

namespace lullmark {

void runStartUp(StartUpSteps& steps) {
    steps.handleCommandLine();
    steps.SetCombos();
    steps.GetRebootData();
    steps.GetSettingsFromRegistry();
    steps.recordProgramFolder();
    steps.showHolidayGreeting();
}

} // namespace lullmark
