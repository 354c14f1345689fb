#pragma once

#include "help/HelpAbout.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/FileStore.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSystem.h"
#include "platform/ProcessEnd.h"
#include "platform/ServiceState.h"
#include "platform/SettingsStore.h"
#include "platform/StoredSettings.h"
#include "platform/TextOrder.h"
#include "power/PowerAction.h"
#include "power/RunAction.h"
#include "schedule/ErrorReport.h"
#include "schedule/ScheduleEditor.h"
#include "schedule/ScheduleFile.h"
#include "schedule/ScheduleList.h"
#include "schedule/ScheduleReadAhead.h"
#include "schedule/SchedulerTick.h"
#include "schedule/WarningCheck.h"
#include "service/ServiceSetup.h"
#include "shell/Form1Controls.h"
#include "shell/StartUp.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lullmark {

// Everything outside the program that the window reaches.
struct Form1Services {
    MessageBoxes& boxes;
    EventYield& yield;
    SettingsStore& settings;
    Launcher& launcher;
    Clock& clock;
    ProcessEnd& end;
    PowerSystem& power;
    FileStore& files;
    const TextOrder& textOrder; // the order of the schedule's lines
    std::string applicationFolder;
    std::string scheduleFolder; // where rebootdata.qv is kept
    std::string helpPageUrl;
    std::string argumentText; // the command line's arguments as one text
    // The service manager to ask whether the service is installed; without one (Linux), the
    // program's own record of what Set Service did answers.
    ServiceState* serviceState = nullptr;
};

// The main window's title.
std::string windowCaption();

// The main window's start-up and handlers, the same on every platform: each reads the window's
// controls, leaves the decision to the core, and shows the answer on the controls.
class Form1Handlers : private StartUpSteps {
public:
    Form1Handlers(Form1Services services, Form1Controls& controls, Warnings& warnings);

    ScheduleList& schedule() { return list_; }

    // Begins reading a large schedule file on a thread of its own, for the start-up to take.
    void readScheduleAhead();
    void Form_Load();
    void Command8_Click();
    void Command4_Click();
    void Command5_Click();
    void Command9_Click();
    void Command1_Click();
    void Command2_Click();
    void Command10_Click();
    void Command14_Click();
    void Command11_Click();
    void Command15_Click();
    // Runs once the box shows the user's click.
    void Check27_Click();
    void MinimizeMenu_Click();
    void AboutM_Click();
    void AboutMenu_Click();
    void HelpMMMMM_Click();
    void ExitM_Click();
    // The menu has already moved the check mark when these run; they store where it went.
    void MinizeonStartup_Click();
    void ShowRebootScheduleM_Click();
    void ShowShowRebootNowM_Click();
    void WarnBeforeActingM_Click();
    void SetServiceM_Click();
    void TimerData_Timer();
    // Looks for a coming reboot, log-off or shut-down to warn of.
    void TimerWarn_Timer();

    // The handler of each button, check box and menu item, by the control's name.
    struct ControlHandler {
        std::string_view control;
        void (Form1Handlers::*run)();
    };
    static const std::array<ControlHandler, 21> ControlHandlers;

private:
    void handleCommandLine() override;
    void SetCombos() override;
    void GetRebootData() override;
    void GetSettingsFromRegistry() override;
    void recordProgramFolder() override;
    void showHolidayGreeting() override;

    void runImmediate(PowerAction action);
    void fillChoices(std::string_view box, const std::vector<std::string>& choices,
                     bool yieldBetween);
    EditorChoices editorChoices() const;
    bool forceTicked() const;
    void storeCheckMark(std::string_view item, const SettingKey& key);

    Form1Services services_;
    Form1Controls& controls_;
    ScheduleList list_;
    ScheduleFile file_;
    std::optional<ScheduleReadAhead> readAhead_;
    ScheduledDispatch dispatch_;
    ErrorReport report_;
    ServedRecord served_;
    WarnedRecord warned_;
    SchedulerTick tick_;
    WarningCheck warningCheck_;
    ScheduleEditor editor_;
    ServiceSetup service_;
    HelpAbout help_;
};

} // namespace lullmark
